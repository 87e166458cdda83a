#pragma once
// Fades the main menu's left column of buttons while the skins panel is open. Alpha only.
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/MonoSingleton.h"

class LeftButtonAlpha : public MonoSingleton<LeftButtonAlpha> {
public:
    eng::Handle<eng::ui::CanvasGroup> ToAlpha;

    // To 0, or back to 1, in 0.15 s.
    void Hidden();
    void Show();

private:
    void FadeTo(float alpha);
};
