// The services kit's screens in the window: answers on a later frame, the video's countdown and
// close button, offline videos, notices and the queue.
#include "host/sdl/KitOverlay.h"

#include <optional>
#include <vector>

#include "host/sdl/SdlTestSupport.h"
#include "platform/Device.h"

namespace sdl_test {
namespace {

class KitOverlayTest : public OffscreenTest {
protected:
    void TearDown() override {
        if (auto* d = LocalDeviceOrNull()) d->SetOnline(true);
        OffscreenTest::TearDown();
    }
    // One host frame: due answers, the countdown, then drawn (which lays out the buttons).
    void Frame(double dt = 1.0 / 60.0) {
        overlay.Poll();
        overlay.Advance(dt);
        overlay.Draw(*m_frame);
        m_frame->batch().Flush();
    }
    void ClickClose() {
        SDL_FPoint p;
        ASSERT_TRUE(overlay.CloseButtonCentre(&p));
        overlay.HandlePointer(true, false, p);
        overlay.HandlePointer(false, true, p);
    }
    KitOverlay overlay;
};

TEST_F(KitOverlayTest, AVideoEndsAfterItsCountdownOrWithTheCloseButtonOnALaterFrame) {
    struct Case {
        bool close;
        VideoOutcome outcome;
    } cases[] = {{false, VideoOutcome::Finished}, {true, VideoOutcome::Skipped}};
    for (const Case& c : cases) {
        std::vector<VideoOutcome> got;
        overlay.ShowRewardedVideo("extra_fuel", [&](VideoOutcome e) { got.push_back(e); });
        EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Video);
        Frame();
        if (c.close) {
            Frame(1.0);
            ClickClose();
        } else {
            Frame(KitOverlay::kVideoSeconds - 0.5);
            EXPECT_TRUE(got.empty()) << "still counting down";
            Frame(0.6);
        }
        EXPECT_FALSE(overlay.IsShowing());
        EXPECT_TRUE(got.empty()) << "never in the frame the video ended";
        Frame();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], c.outcome);
        Frame();
        Frame();
        EXPECT_EQ(got.size(), 1u) << "exactly one answer";
    }
}

TEST_F(KitOverlayTest, OfflineAVideoFailsWithoutInternetOnTheNextFrameAndShowsNothing) {
    LocalDeviceOrNull()->SetOnline(false);
    std::optional<VideoOutcome> got;
    overlay.ShowRewardedVideo("double_game_over", [&](VideoOutcome e) { got = e; });
    EXPECT_FALSE(overlay.IsShowing());
    EXPECT_FALSE(got);
    Frame();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, VideoOutcome::FailedNoInternet);
}

TEST_F(KitOverlayTest, ScreensQueueAndTheNoticeReportsItsClosing) {
    int closed = 0;
    std::optional<VideoOutcome> video;
    overlay.ShowInfoNotice("No video to show right now.", [&] { ++closed; });
    overlay.ShowRewardedVideo("reward_upgrade", [&](VideoOutcome e) { video = e; });
    Frame();
    EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Notice);
    // A press outside every button does nothing; the screen keeps every touch to itself.
    EXPECT_TRUE(overlay.HandlePointer(true, false, {1, 1}));
    EXPECT_TRUE(overlay.HandlePointer(false, true, {1, 1}));
    EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Notice);
    ClickClose();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Video) << "the queued video comes next";
    Frame();
    EXPECT_EQ(closed, 1);
    // The back key closes the video early: skipped.
    EXPECT_TRUE(overlay.HandleBack());
    Frame();
    EXPECT_EQ(video, VideoOutcome::Skipped);
    EXPECT_FALSE(overlay.HandleBack()) << "nothing left to close";

    std::optional<bool> rated;
    overlay.ShowRatingPrompt([&](bool r) { rated = r; });
    Frame();
    EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Rating);
    ClickClose();
    EXPECT_FALSE(overlay.IsShowing());
    Frame();
    EXPECT_EQ(rated, std::optional(false)) << "closed without a star is no rating";
}

}  // namespace
}  // namespace sdl_test
