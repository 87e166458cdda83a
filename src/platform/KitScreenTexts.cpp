/*
 * Turns a label into the text a kit screen shows. The label picks an entry, the entry's key is
 * looked up through the services kit, and the English text beside it stands in when the kit has
 * none. Placeholders are filled after the lookup, so each language can put them where its sentence
 * needs.
 */
#include "platform/KitScreenTexts.h"

#include "platform/ServicesKit.h"

namespace {

struct Entry {
    const char* key;
    const char* english;
};

// In the order of the labels.
constexpr Entry kEntries[] = {
    {"KitScreens.VideoHeading", "Rewarded video"},
    {"KitScreens.RewardEarned", "Reward earned!"},
    {"KitScreens.CloseEarly", "Close early and the reward is lost"},
    {"KitScreens.NoticeTitle", "Notice"},
    {"Generic.Ok", "OK"},
    {"KitScreens.RatingTitle", "Enjoying {0}?"},
    {"KitScreens.RatingMessage", "Tap a star to rate the game"},
    {"KitScreens.RatingRate", "Rate"},
    {"KitScreens.RatingLater", "Later"},
};
constexpr Entry kRewardIn{"KitScreens.RewardIn", "Reward in {0}"};
constexpr Entry kGameName{"Generic.GameName", "Liftoff"};

std::string Lookup(const Entry& entry) {
    const std::string text = ServicesKit::Get().TextForKey(entry.key);
    // The kit answers a key it lacks with the key itself, so equality means there is no text.
    return text == entry.key ? entry.english : text;
}

// The first "{0}" becomes `value`; a text without one is left as it is.
std::string Fill(std::string text, const std::string& value) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

std::string KitScreenTexts::Text(Label label) {
    // The label's number is the index, so the enum and kEntries must change together.
    const std::string text = Lookup(kEntries[static_cast<int>(label)]);
    return label == Label::RatingTitle ? Fill(text, Lookup(kGameName)) : text;
}

std::string KitScreenTexts::RewardIn(int seconds) {
    return Fill(Lookup(kRewardIn), std::to_string(seconds));
}
