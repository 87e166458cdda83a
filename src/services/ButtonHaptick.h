#pragma once
// A light haptic on every press of the UI button it sits on.
#include "engine/Component.h"
#include "engine/ui/EventInterfaces.h"

class ButtonHaptick : public eng::Component, public eng::ui::IPointerDownHandler {
public:
    void OnPointerDown(const eng::ui::PointerEventData& eventData) override;
};
