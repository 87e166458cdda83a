#pragma once
// The results window. Only its opening is here so far: it shows its object and is listed as open;
// the award, the offers and the credit come with the results work.
#include "frame/MonoSingleton.h"

class FinalWindow : public MonoSingleton<FinalWindow> {
public:
    // Opens the window for the flight that just ended.
    void ShowWindow();
};
