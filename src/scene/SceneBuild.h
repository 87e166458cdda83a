#pragma once
// Small builders the scene data files share: plain objects, UI elements with their rect, images,
// labels, outlines and canvases. Sprites are named by the art set (scene/art/ArtNames.h), which is
// registered before any scene is built.
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/MathTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace eng::ui {
class Button;
}
enum class TypeWindow : int32_t;

namespace scene {

// A plain object under `parent` (none: a root object) at `localPosition`.
eng::GameObject* Make(const std::string& name, eng::GameObject* parent, eng::Vec3 localPosition = {});

// A UI element under `parent` (none: a root object) with its anchors, pivot, anchored position and
// size delta, in canvas units.
eng::GameObject* UiElement(const std::string& name, eng::GameObject* parent, eng::Vec2 anchorMin,
                           eng::Vec2 anchorMax, eng::Vec2 pivot, eng::Vec2 position, eng::Vec2 size);
// A UI element that fills its parent.
eng::GameObject* UiFill(const std::string& name, eng::GameObject* parent);
// A UI element of `size` whose centre sits `position` away from its parent's centre.
eng::GameObject* UiCentered(const std::string& name, eng::GameObject* parent, eng::Vec2 position,
                            eng::Vec2 size);

// An image of the named sprite, tinted; it catches touches only when `raycast` is on.
eng::ui::Image* UiImage(eng::GameObject* o, const std::string& sprite, eng::Color color, bool raycast = false,
                        eng::ui::Image::Type type = eng::ui::Image::Type::Simple);
// A bold label on one line; it never catches touches. A text too long for its rect, as some
// languages' are, is drawn smaller (down to 70 % of `size`, Text's best fit) rather than running
// out of it.
eng::ui::Text* UiText(eng::GameObject* o, const std::string& text, int size, eng::Color color,
                      eng::ui::TextAnchor anchor = eng::ui::TextAnchor::MiddleCenter);
// The label on `o` takes its text from the game's own tables by `key` on its first frame.
void GameText(eng::GameObject* o, const std::string& key);
// The label on `o` takes the services kit's text for `key` when it is created.
void KitText(eng::GameObject* o, const std::string& key);
// An outline `distance` canvas units out on every diagonal.
eng::ui::Outline* UiOutline(eng::GameObject* o, float distance, eng::Color color);

// How far a button's label keeps in from its sides, in canvas units.
constexpr float kButtonPadding = 24.0f;
// The object "Label" of a button: the button's whole rect but kButtonPadding in from each side,
// clear of its rounded rim.
eng::GameObject* ButtonLabel(eng::GameObject* button);

// A button: its background image (sliced, catching touches) and a white label in the object
// "Label", outlined `outline` units out in dark ink. `image` and `text` receive the two when given.
eng::ui::Button* LabelButton(eng::GameObject* o, const std::string& sprite, const std::string& label,
                             int fontSize, float outline, eng::ui::Image** image = nullptr,
                             eng::ui::Text** text = nullptr);
// What every UI button gives the finger: the light haptic on the press, and the click sound unless
// its own handler plays one (`ownSound`: the click is there, muted).
void ButtonFeel(eng::ui::Button* button, bool ownSound = false);
// Moves a row away from the screen's cut-outs on a device that has them, by `vertical` canvas units
// (halved there when the row is narrow for the inset); nothing moves on a screen without any.
void SafeAreaRow(eng::GameObject* o, float vertical);

// A rewarded-video offer of `window`: the accent button with the video icon, its label from the
// game's tables by `key`, and the reward-button component whose on look it takes.
eng::ui::Button* VideoOfferButton(eng::GameObject* o, const std::string& label, const std::string& key,
                                  TypeWindow window);

// A root screen canvas matched halfway between width and height, with its raycaster.
eng::GameObject* UiCanvas(const std::string& name, int sortingOrder);
// A world-space canvas of `size` canvas units under `parent`, 100 canvas units to a world unit,
// drawn and hit through the main camera.
eng::GameObject* WorldCanvas(const std::string& name, eng::GameObject* parent, eng::Vec3 localPosition,
                             eng::Vec2 size);

}  // namespace scene
