#pragma once
// One competitor line in the sky: a nickname, a flag and a height. The line's slot is its sibling
// index under the holder. The data of every slot lives in statics for the whole run, so the lines a
// reload builds come back where they were, beaten ones grey.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BotLine : public eng::Component {
public:
    eng::Handle<eng::ui::Text> TextNick;
    eng::Handle<eng::ui::Image> FlagImage;
    // Shrinks when the line is beaten.
    eng::Handle<eng::GameObject> BoxToAnimation;
    eng::Handle<eng::GameObject> BoxFierworks;
    // The line's background images, green while open and grey once beaten.
    std::vector<eng::Handle<eng::ui::Image>> SpritesFon;

    // Per slot, for the whole run; created with the first line, one entry per competitor line
    // in the settings of that moment, never resized. A height of 0 means the slot has no data.
    static inline std::vector<std::string> _textNick;
    static inline std::vector<std::string> _flagImage;  // sprite names
    static inline std::vector<float> _height;           // world y
    static inline std::vector<bool> _rocketUp;          // beaten
    // The highest slot height any line met at its creation in this run; never lowered.
    static inline float MaxHeight = 0.0f;
    static inline eng::Color _normalColor;
    static inline eng::Color _closeColor;

    // The creation step: restores the slot's data without activating the line.
    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    // Gives the line (and its slot) a nickname, a flag sprite and a height, not beaten.
    void UpdateData(const std::string& nick, const std::string& flag, float height);
    // Shows the line beaten: animated, or at once.
    void SetRocketUp(bool anim);

    // This line's slot; -1 while it has none in the slot arrays.
    int32_t Slot() const;

    // The run's statics back to the program start (tests).
    static void ResetForTests();

private:
    void MoveToHeight(float height);
};
