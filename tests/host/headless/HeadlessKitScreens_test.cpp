#include <gtest/gtest.h>

#include <vector>

#include "host/headless/HeadlessKitScreens.h"

namespace {

TEST(HeadlessKitScreens, VideoOutcomesArriveOnTheNextPollEitherWayRound) {
    HeadlessKitScreens s;
    std::vector<VideoOutcome> got;
    // Outcome given after the request.
    s.ShowRewardedVideo("double_game_over", [&](VideoOutcome o) { got.push_back(o); });
    s.Poll();
    EXPECT_TRUE(got.empty()) << "no outcome yet: the video keeps playing";
    s.QueueVideoOutcome(VideoOutcome::Skipped);
    EXPECT_TRUE(got.empty());
    s.Poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], VideoOutcome::Skipped);
    // Outcome given before the request: held for the next video, still answered a poll later.
    s.QueueVideoOutcome(VideoOutcome::Finished);
    s.ShowRewardedVideo("extra_fuel", [&](VideoOutcome o) { got.push_back(o); });
    // The waiting outcome must not be delivered from inside the request itself; the caller gets
    // its answer at a poll as usual.
    EXPECT_EQ(got.size(), 1u);
    s.Poll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], VideoOutcome::Finished);
    EXPECT_EQ(s.lastPlacement(), "extra_fuel");
}

TEST(HeadlessKitScreens, ASecondVideoWhileOnePlaysFails) {
    HeadlessKitScreens s;
    std::vector<VideoOutcome> got;
    s.ShowRewardedVideo("a", [&](VideoOutcome o) { got.push_back(o); });
    s.ShowRewardedVideo("b", [&](VideoOutcome o) { got.push_back(o); });
    EXPECT_TRUE(got.empty());
    s.Poll();
    ASSERT_EQ(got.size(), 1u);
    // The one answer is the refusal of "b". The video of "a" is untouched and still waits for its
    // outcome.
    EXPECT_EQ(got[0], VideoOutcome::Failed);
    EXPECT_TRUE(s.videoPlaying());
}

TEST(HeadlessKitScreens, NoticesCloseOneAtATimeOnThePlayersPress) {
    HeadlessKitScreens s;
    // The callbacks add 1 and 10, so the sum tells which ran: 1 after the first close, 11 after
    // both.
    int closed = 0;
    EXPECT_FALSE(s.CloseNotice());
    s.ShowInfoNotice("first", [&] { ++closed; });
    s.ShowInfoNotice("second", [&] { closed += 10; });
    s.Poll();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(s.CloseNotice());
    s.Poll();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(s.openNotices(), 1u);
    EXPECT_TRUE(s.CloseNotice());
    s.Poll();
    EXPECT_EQ(closed, 11);
    EXPECT_FALSE(s.CloseNotice());
}

}  // namespace
