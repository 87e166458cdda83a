#pragma once
// Fades the main menu's text groups while a window is open over the menu. The windows reach the
// instance that was enabled last through Single. Alpha only: input stays as the scene or the
// calling window sets it.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"

class StarTextController : public eng::Component {
public:
    std::vector<eng::Handle<eng::ui::CanvasGroup>> ToAlpha;
    eng::Handle<eng::ui::Outline> ToAlphaOutline;

    // The instance enabled last; kept across its disables (and empty once it is destroyed).
    static inline eng::Handle<StarTextController> Single;

    void OnEnable() override;

    // Groups to 0 in 0.15 s and the outline to 0 in 0.1 s, all at once.
    void Hidden();
    // Groups to 1 in 0.15 s; the outline to 1 in 0.1 s after 0.05 s.
    void Show();
};
