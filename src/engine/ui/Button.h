#pragma once
// A press-and-release control. onClick is raised when a press is released over the same button,
// while the button is active, enabled and interactable (its canvas groups included). A second
// finger's click in the same frame is a second click.
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace eng::ui
