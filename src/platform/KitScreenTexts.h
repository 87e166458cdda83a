#pragma once
// The labels of the kit's own screens (the video stand-in, the notice, the rating prompt) in the
// player's language: read from the kit's text tables, which follow the device language and give
// the English text where a language's table lacks a key. A key that no table holds (a table that
// could not be read) shows the English text kept here, never the key.
#include <string>

class KitScreenTexts {
public:
    enum class Label {
        VideoHeading,   // "Rewarded video"
        RewardEarned,   // "Reward earned!"
        CloseEarly,     // "Close early and the reward is lost"
        NoticeTitle,    // "Notice"
        NoticeOk,       // "OK"
        RatingTitle,    // "Enjoying Liftoff?"
        RatingMessage,  // "Tap a star to rate the game"
        RatingRate,     // "Rate"
        RatingLater,    // "Later"
    };

    static std::string Text(Label label);
    // The video's countdown: "Reward in 3".
    static std::string RewardIn(int seconds);
};
