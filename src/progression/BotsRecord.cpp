#include "progression/BotsRecord.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/Numbers.h"
#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "engine/Prefabs.h"
#include "engine/Random.h"
#include "frame/Constant.h"
#include "progression/BotsNick.h"

namespace {

// A uniform float between the two bounds, whichever is larger.
float Between(float x, float y) {
    return eng::Random::Range(std::min(x, y), std::max(x, y));
}

// The integer factors of the slot spreads: 80 and 70 divided by the truncated height factor.
const int32_t kAboveFactor = 80 / static_cast<int32_t>(Constant::ScoreX);
const int32_t kBelowFactor = 70 / static_cast<int32_t>(Constant::ScoreX);

}  // namespace

void BotsRecord::Awake() {
    eng::GameObject* prefab = BotsPrefab.Get();
    const int32_t count = OutsideParameters::CountBots();
    for (int32_t i = 0; prefab && i < count; ++i) {
        // Placed under the holder before its creation step runs: the slot is the sibling index.
        const eng::Transform& t = prefab->transform();
        eng::GameObject* clone = eng::Instantiate(prefab, transform().TransformPoint(t.localPosition()),
                                                  t.localEulerAngles(), &transform());
        if (!clone) break;
        if (BotLine* line = clone->GetComponent<BotLine>()) Bots.emplace_back(line);
    }
}

void BotsRecord::Start() {
    if (CountReload == 0 || CountReload == kLoadsPerDraw ||
        SaveManager::GetCurrentRecord() > BotLine::MaxHeight + 1.0f) {
        CountReload = 1;
        ReloadBots();
    } else {
        ++CountReload;
    }
}

void BotsRecord::ReloadBots() {
    cacheHeight.assign(Bots.size(), 0.0f);
    float rec = SaveManager::GetCurrentRecord();
    if (rec < kMinRecord) rec = kMinRecord;
    // Lines beyond the slots this run started with have nowhere to keep their data.
    const size_t lines = std::min(Bots.size(), BotLine::_height.size());
    BotsNick* nicks = BotsNick::Single();
    const int32_t nickCount = BotsNick::Count();
    for (size_t n = 0; n < lines; ++n) {
        if (rec < kFullRecord && n >= 6) break;
        const float h = GetHeight(rec, static_cast<int32_t>(n));

        std::string suffix;
        if (eng::Random::Range(0, 101) > 85) suffix = std::to_string(eng::Random::Range(82, 99));
        if (suffix.empty() && eng::Random::Range(0, 101) > 70)
            suffix = std::to_string(eng::Random::Range(1, 999));
        std::string nick = nicks->GetNick(eng::Random::Range(0, nickCount)) + suffix;
        if (eng::Random::Range(0, 101) > 50 && !nick.empty())
            nick[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(nick[0])));

        const std::string flag =
            Flags.empty() ? std::string()
                          : Flags[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(Flags.size())))];
        if (BotLine* line = Bots[n].Get()) line->UpdateData(nick, flag, h);
    }
}

float BotsRecord::GetHeight(float record, int32_t slot) {
    const float a = record / 100.0f * 0.5f;
    float h = 0.0f;
    if (slot <= 2) {
        h = record + Between(4.0f, a / 10.0f * static_cast<float>(kAboveFactor));
    } else if (slot <= 4) {
        h = record - Between(4.0f, a * 0.5f * static_cast<float>(kBelowFactor));
    } else {
        h = static_cast<float>(eng::Random::Range(10, TruncToInt32(record) - 10));
    }
    // Spaced from every line drawn so far: each clash lifts it and the scan starts over.
    for (size_t i = 0; i < cacheHeight.size();) {
        if (cacheHeight[i] > 0.0f && std::abs(cacheHeight[i] - h) < kSpacing) {
            h += kSpacing;
            i = 0;
        } else {
            ++i;
        }
    }
    if (slot >= 0 && static_cast<size_t>(slot) < cacheHeight.size())
        cacheHeight[static_cast<size_t>(slot)] = h;
    return h;
}
