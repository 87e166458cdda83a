#pragma once
// The height record line. Only the test the descent asks is here so far; the line and its show
// come with the record work.
#include "frame/MonoSingleton.h"

class RecordController : public MonoSingleton<RecordController> {
public:
    // The show has run in this scene.
    bool isOn = false;

    // Asked once per flight when the descent begins: true when the flight beat the stored record
    // (and then again on every later call in this scene), false after an overheat explosion. The
    // record itself is not stored here.
    bool CheckNewLine();
};
