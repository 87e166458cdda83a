#pragma once
// The HUD's fuel and temperature bars. The temperature bar is the temperature of the whole game:
// the flight tick writes it and the rocket explodes when it is full. The fuel line takes its colour
// from how much of the tank is used.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Gradient.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class RocketBarController : public eng::Component {
public:
    // The fuel line is coloured by the fuel left; from the launch on, as the remote switch says.
    bool RedFuelEnable = true;
    // The live bars; others read them through this.
    static inline eng::Handle<RocketBarController> InitSingle;
    // Percentage of the tank left, 0..100 (the HUD counters move it during a flight).
    eng::Handle<eng::ui::Slider> BarFuel;
    // The temperature, 0..1.
    eng::Handle<eng::ui::Slider> BarTemp;
    eng::Handle<eng::ui::Image> FuelLine;
    // Colour of the fuel line by how much of the tank is used: 0 full, 1 empty.
    eng::Gradient FuelLineColor;
    // The bars' group; the overheat explosion fades it out.
    eng::Handle<eng::ui::CanvasGroup> ToAlpha;

    void OnEnable() override;
    void OnDisable() override;
    void LaunchBegun();
    void UpdateThis();
};
