#pragma once
// One sliding skins panel of the main menu (rockets or planets): it slides in from the left edge
// over the menu's left column, shows a badge with the count of new skins on its menu button, and
// opens by itself at a scene load while that count is pending.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class SkinWindowOpen : public eng::Component {
public:
    eng::Handle<eng::GameObject> SkinWindow;            // the sliding panel
    eng::Handle<eng::ui::CanvasGroup> GroupSkinWindow;  // the panel's group
    eng::Handle<eng::GameObject> NewIndicator;          // optional: the new-skins badge on the menu
    eng::Handle<eng::ui::Text> TextIndicator;           // its count
    std::string SaveName;                               // "Rocket" or "Planet": names the stored count
    eng::Handle<eng::ui::ScrollRect> ScrollWindow;      // the panel's list
    bool isButton = false;                              // false: the group is hidden at the first frame
    float _startPos = 0.0f;                             // the panel's closed local x

    // How far the panel slides in, canvas units.
    static constexpr float kSlide = 350.0f;

    void Start() override;

    // Slides the panel in; nothing when it is open already. Also called by name after a delay.
    void OpenSkin();
    // Slides it back out.
    void CloseWindow(bool withSound);
    // The close button's press.
    void CloseSkin();
};
