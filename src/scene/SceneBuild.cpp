/*
 * Small building blocks for scene objects: each creates an object or adds a component, sets its
 * values and returns what the caller needs to go on. The layout helpers all end in UiElement, and
 * the button helpers stack on one another, from VideoOfferButton through LabelButton to
 * ButtonLabel. Helpers that add a component expect an object that already exists, and some rely on
 * a part added just before. Click actions are left to the caller.
 */
#include "scene/SceneBuild.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/MobileSafeArea.h"
#include "frame/SetCameraToCanvas.h"
#include "scene/art/ArtNames.h"
#include "services/AdButtonController.h"
#include "services/ButtonHaptick.h"
#include "services/LocalizedLabel.h"
#include "services/PlaySoundWindow.h"
#include "services/TextLocal.h"

namespace scene {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

// A null parent makes a root object; the position is then its place in the world.
GameObject* Make(const std::string& name, GameObject* parent, Vec3 localPosition) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(localPosition);
    return o;
}

// The position is that of the pivot relative to the anchors. The size is added to the span between
// the anchors: with equal anchors it is the size itself, with stretched ones a correction. For
// anchors 0 to 1 in a parent 300 wide, -48 gives a width of 252.
GameObject* UiElement(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                      Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<ui::RectTransform>([&](ui::RectTransform& r) {
        r.SetAnchors(anchorMin, anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
    });
    return o;
}

GameObject* UiFill(const std::string& name, GameObject* parent) {
    return UiElement(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

GameObject* UiCentered(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    return UiElement(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

ui::Image* UiImage(GameObject* o, const std::string& sprite, Color color, bool raycast,
                   ui::Image::Type type) {
    return o->AddComponent<ui::Image>([&](ui::Image& i) {
        i.SetSprite(sprite);
        i.SetColor(color);
        i.SetRaycastTarget(raycast);
        i.SetType(type);
    });
}

ui::Text* UiText(GameObject* o, const std::string& text, int size, Color color, ui::TextAnchor anchor) {
    return o->AddComponent<ui::Text>([&](ui::Text& t) {
        t.SetText(text);
        t.SetFontSize(size);
        t.SetColor(color);
        t.SetAlignment(anchor);
        t.SetFontStyle(ui::FontStyle::Bold);
        // Texts never take touches; on a button the background image does.
        t.SetRaycastTarget(false);
        t.SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
        t.SetResizeTextForBestFit(true);
    });
}

// The distance is the same on both axes with y turned downwards: 4 becomes (4, -4).
ui::Outline* UiOutline(GameObject* o, float distance, Color color) {
    return o->AddComponent<ui::Outline>([&](ui::Outline& l) {
        l.SetEffectColor(color);
        l.SetEffectDistance({distance, -distance});
    });
}

GameObject* UiCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<ui::RectTransform>();
    o->AddComponent<ui::Canvas>([&](ui::Canvas& c) {
        c.SetSortingOrder(sortingOrder);
        // Weighs width and height equally, which keeps the canvas's area about constant while its
        // shape changes: 1247 by 1663 units at 3:4 and 788 by about 2627 at 0.30 both come to some
        // 2.07 million. All canvases built here scale alike for that reason.
        c.SetMatchWidthOrHeight(0.5f);
    });
    // Without a raycaster the buttons on this canvas would get no touches. WorldCanvas adds none,
    // so its contents are for display only.
    o->AddComponent<ui::GraphicRaycaster>();
    return o;
}

GameObject* WorldCanvas(const std::string& name, GameObject* parent, Vec3 localPosition, Vec2 size) {
    GameObject* o = Make(name, parent, localPosition);
    // Makes 100 canvas units one world unit under an unscaled parent, so sizes and fonts can be
    // given in the same range as on the screen canvases.
    o->transform().SetLocalScale({0.01f, 0.01f, 1});
    o->AddComponent<ui::RectTransform>([&](ui::RectTransform& r) { r.SetSizeDelta(size); });
    o->AddComponent<ui::Canvas>([](ui::Canvas& c) { c.SetRenderMode(ui::RenderMode::WorldSpace); });
    o->AddComponent<SetCameraToCanvas>();
    return o;
}

// Goes on the object that holds the Text, which callers add first.
void GameText(GameObject* o, const std::string& key) {
    o->AddComponent<LocalizedLabel>([&](LocalizedLabel& l) { l.Key = key; });
}

void KitText(GameObject* o, const std::string& key) {
    o->AddComponent<TextLocal>([&](TextLocal& t) { t.KeyString = key; });
}

// The two out pointers are optional and are written only when given. The returned button has no
// listeners yet; ButtonFeel and the caller add them.
ui::Button* LabelButton(GameObject* o, const std::string& sprite, const std::string& label, int fontSize,
                        float outline, ui::Image** image, ui::Text** text) {
    ui::Image* background = UiImage(o, sprite, Color::White(), true, ui::Image::Type::Sliced);
    if (image) *image = background;
    GameObject* labelObject = ButtonLabel(o);
    ui::Text* t = UiText(labelObject, label, fontSize, Color::White());
    UiOutline(labelObject, outline, Color::Hex(0x14192B).WithAlpha(0.85f));
    if (text) *text = t;
    return o->AddComponent<ui::Button>();
}

GameObject* ButtonLabel(GameObject* button) {
    GameObject* label = UiFill("Label", button);
    auto* rect = label->GetComponent<ui::RectTransform>();
    rect->SetOffsetMin({kButtonPadding, 0});
    // Offsets count from the upper right anchor here, so the right inset is negative.
    rect->SetOffsetMax({-kButtonPadding, 0});
    return label;
}

// Call it once per button: a second call would add both components and the listener again. With
// ownSound the listener is still registered, but its component is muted.
void ButtonFeel(ui::Button* button, bool ownSound) {
    GameObject* o = button->gameObject();
    o->AddComponent<ButtonHaptick>();
    auto* click = o->AddComponent<PlaySoundWindow>([&](PlaySoundWindow& p) { p.Mute = ownSound; });
    button->onClick.Add(click, &PlaySoundWindow::PlaySoundOn);
}

void SafeAreaRow(GameObject* o, float vertical) {
    o->AddComponent<MobileSafeArea>([&](MobileSafeArea& m) { m.SaveAreaVetical = vertical; });
}

// Builds the look and the offer's state handling only; the caller still adds ButtonFeel and the
// action.
ui::Button* VideoOfferButton(GameObject* o, const std::string& label, const std::string& key,
                             TypeWindow window) {
    ui::Image* image = nullptr;
    ui::Text* text = nullptr;
    // The on look turns the label's outline white (AdButtonController): a thin one only thickens
    // the letters, a wide one draws them again beside themselves.
    ui::Button* button = LabelButton(o, art::kButtonAccent, label, 64, 1.0f, &image, &text);
    // Replaces the left inset from ButtonLabel, while the right one stays kButtonPadding. The icon
    // is centred at the same 110 units and spans 60 to 160.
    text->rectTransform()->SetOffsetMin({110, 0});
    GameText(text->gameObject(), key);
    GameObject* icon = UiElement("VideoIcon", o, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {110, 4}, {100, 100});
    ui::Image* video = UiImage(icon, art::kIconVideo, Color::White());
    o->AddComponent<AdButtonController>([&](AdButtonController& a) {
        a.Type = window;
        a.ButtonImage = image;
        a.OnSprite = art::kButtonAccent;
        // The triple look uses the same image and sprite as the plain one, so the two do not
        // differ on this button.
        a.ButtonTripleImage = image;
        a.OnTripleSprite = art::kButtonAccent;
        a.VideoImage = video;
        a.OnVideoSprite = art::kIconVideo;
        a.DoubleButton = button;
        a.TextButton = text;
        // LabelButton does not return the outline, so it is looked up on the label's object, where
        // LabelButton has put it.
        a.TextOutlineButton = text->gameObject()->GetComponent<ui::Outline>();
        a.HiddenNoNet = {icon};
    });
    return button;
}

}  // namespace scene
