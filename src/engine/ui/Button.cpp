/*
 * Turns a dispatched pointer click into onClick unless the button is blocked.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

void Button::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng::ui
