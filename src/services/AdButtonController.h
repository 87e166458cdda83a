#pragma once
// A reward-video button of the results or offline window. The windows refresh their buttons when
// they open and whenever connectivity changes (Check). There is only the on look: offline, the
// press itself is refused by the video door, which opens the no-connection window.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "services/AdRewardController.h"

class AdButtonController : public eng::Component {
public:
    TypeWindow Type = TypeWindow::FinalWindow;
    eng::Handle<eng::ui::Image> ButtonImage;
    std::string OnSprite;
    eng::Handle<eng::ui::Image> ButtonTripleImage;
    std::string OnTripleSprite;
    eng::Handle<eng::ui::Image> VideoImage;
    std::string OnVideoSprite;
    eng::Handle<eng::ui::Button> DoubleButton;
    eng::Handle<eng::ui::Text> TextButton;
    eng::Handle<eng::ui::Outline> TextOutlineButton;
    // Shown by the on look.
    std::vector<eng::Handle<eng::GameObject>> HiddenNoNet;

    // CheckButton on every live button of `type`, in creation order; nothing when none was ever
    // created.
    static void Check(TypeWindow type);
    // Puts this button in its on look.
    void CheckButton();

    void Awake() override;
    void OnDestroy() override;

    // The live buttons in creation order (nullptr: no button was ever created).
    static const std::vector<eng::Handle<AdButtonController>>* Registry() { return _buttonCache; }

private:
    // Created with the first button and kept for the whole run.
    static inline std::vector<eng::Handle<AdButtonController>>* _buttonCache = nullptr;
};
