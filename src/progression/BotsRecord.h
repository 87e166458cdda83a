#pragma once
// The holder of the competitor lines in the sky around the height record: it clones the line
// template once per load and, on its first frame, either draws every line anew around the stored
// record or counts the load. Three lines lie just above the record, two just below and the rest
// anywhere lower. The lines' data outlives reloads (see BotLine).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "progression/BotLine.h"

class BotsRecord : public eng::Component {
public:
    // The template of one line (a prefab carrying a BotLine); it is active.
    eng::Handle<eng::GameObject> BotsPrefab;
    // Sprite names of the flags a line can carry.
    std::vector<std::string> Flags;

    // This load's lines, in slot order.
    std::vector<eng::Handle<BotLine>> Bots;
    // The heights drawn so far in the current draw; 0 = not drawn.
    std::vector<float> cacheHeight;

    // Main-menu loads since the lines were last drawn; survives scene reloads. 0 when the program
    // starts, and set to 0 by a world move so that the next load draws afresh.
    static inline int32_t CountReload = 0;

    // The lowest record the lines are drawn around (150 displayed metres).
    static constexpr float kMinRecord = 37.0f;
    // Below this record only the first six slots are drawn.
    static constexpr float kFullRecord = 200.0f;
    // The least distance between two lines of one draw.
    static constexpr float kSpacing = 4.0f;
    // After a draw the lines stay for this many loads in all.
    static constexpr int32_t kLoadsPerDraw = 6;

    // Clones the lines (their creation steps restore the slot data).
    void Awake() override;
    // Draws anew or counts the load.
    void Start() override;

    // Draws every line's height, nickname and flag around the stored record.
    void ReloadBots();
    // The height of slot `slot` around the record `record`, spaced from this draw's earlier lines.
    float GetHeight(float record, int32_t slot);
};
