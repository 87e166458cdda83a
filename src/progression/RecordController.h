#pragma once
// The height record: the record line in the world at the stored record, the new-record show when a
// flight's descent begins above it, and the storing of a new record at the end of the flight with
// its bonus and the rockets its height reaches. The record is world units relative to the world
// base height.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "frame/MonoSingleton.h"

class RecordController : public MonoSingleton<RecordController> {
public:
    // The line's image; hidden from the launch on while the remote switch is off.
    eng::Handle<eng::ui::Image> Line;
    // The line's label, which slides aside during the show.
    eng::Handle<eng::GameObject> ToMove;
    // Switched on one after another during the show; at least three.
    std::vector<eng::Handle<eng::GameObject>> FireWork;

    // The line image shows; the remote switch decides at launch.
    bool NewLineEnable = true;
    // The stored record when the scene started.
    float _current = 0.0f;
    // The show has run in this scene.
    bool isOn = false;

    // How far the label slides aside during the show, canvas units.
    static constexpr float kLabelSlide = 345.0f;

    void Start() override;
    void LaunchBegan();

    // Asked once per flight when the descent begins: true when the flight beat the stored record
    // (and then again on every later call in this scene; the show runs once), false after an
    // overheat explosion. The record itself is not stored here.
    bool CheckNewLine();

    // Stores `record` when it beats the stored one and the flight did not explode: the new-record
    // bonus and the new-best line first, then the record, then the rockets it reaches by height,
    // each counted once ever.
    static void SetRecord(float record);

private:
    void SwitchFireWork(size_t index) const;
};
