// The procedural art: every promised sprite and clip exists, painted once per run, in its shape.
#include "scene/art/Art.h"

#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "scene/art/ArtNames.h"

namespace {

class ArtTest : public eng::test::EngineTest {};

TEST_F(ArtTest, EverySpriteIsPaintedOnceAndHasAShape) {
    RegisterGameArt();
    // Registered with their size, painted when first asked for.
    EXPECT_EQ(eng::Sprites::Find(art::kCoin)->GetPixel(40, 40).a, 0);
    EXPECT_TRUE(eng::Sprites::PaintIfDue(*eng::Sprites::Find(art::kCoin)));
    EXPECT_GT(eng::Sprites::Find(art::kCoin)->GetPixel(40, 40).a, 200);
    EXPECT_FALSE(eng::Sprites::PaintIfDue(*eng::Sprites::Find(art::kCoin))) << "painted once";
    eng::Sprites::PaintAllDue();
    int count = 0;
    const char* const* names = art::SpriteNames(&count);
    ASSERT_GT(count, 50);
    std::vector<std::shared_ptr<eng::Sprite>> first;
    for (int i = 0; i < count; ++i) {
        auto s = eng::Sprites::Find(names[i]);
        ASSERT_TRUE(s) << names[i];
        first.push_back(s);
        // Something is drawn, and something is left clear (except the plain square).
        int opaque = 0, clear = 0;
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x) {
                const auto a = s->GetPixel(x, y).a;
                opaque += a > 200;
                clear += a == 0;
            }
        EXPECT_GT(opaque, 0) << names[i];
        if (std::string(names[i]) != art::kWhiteSquare) {
            EXPECT_GT(clear, 0) << names[i];
        }
    }
    // A second call paints nothing new: the same sprites stay registered.
    RegisterGameArt();
    for (int i = 0; i < count; ++i) EXPECT_EQ(eng::Sprites::Find(names[i]), first[i]) << names[i];
    EXPECT_FALSE(eng::Sprites::Find(art::kPanel)->border().IsZero()) << "panels are 9-sliced";
    EXPECT_FALSE(eng::Sprites::Find(art::kButtonPrimary)->border().IsZero());
    EXPECT_EQ(eng::Sprites::Find(art::kFlame)->pivot(), eng::Vec2(0.5f, 1.0f))
        << "flames hang from their top";
}

// The settings window shows a switch's state by its picture alone: the knob sits at the end the
// state names, in white, where the other picture shows the track.
TEST_F(ArtTest, TheSwitchesCarryTheirKnobAtTheEndOfTheirState) {
    RegisterGameArt();
    eng::Sprites::PaintAllDue();
    auto off = eng::Sprites::Find(art::kSwitchOff), on = eng::Sprites::Find(art::kSwitchOn);
    ASSERT_TRUE(off && on);
    auto white = [](const eng::Sprite& s, int x) {
        const auto c = s.GetPixel(x, 48);
        return c.r > 230 && c.g > 230 && c.b > 230;
    };
    EXPECT_TRUE(white(*off, 48));
    EXPECT_FALSE(white(*off, 152));
    EXPECT_FALSE(white(*on, 48));
    EXPECT_TRUE(white(*on, 152));
}

TEST_F(ArtTest, EverySoundKindWithAClipHasOneAndTheFlyLoopOutlastsTheFinalExplosionSeek) {
    RegisterGameArt();
    int count = 0;
    const char* const* names = art::ClipNames(&count);
    EXPECT_EQ(count, 13) << "eleven effects and two loops";
    for (int i = 0; i < count; ++i) {
        auto clip = eng::AudioClip::Find(names[i]);
        ASSERT_TRUE(clip) << names[i];
        ASSERT_GT(clip->sampleCount(), 1000u) << names[i];
        float peak = 0.0f;
        for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f) << names[i] << " is audible";
        EXPECT_LE(peak, 1.0f) << names[i];
    }
    EXPECT_GT(eng::AudioClip::Find(art::kClipFlyLoop)->length(), 9.4);
    // The loops join without a jump: their last sample leads smoothly into the first.
    for (const char* loop : {art::kClipFlyLoop, art::kClipSteamLoop}) {
        auto s = eng::AudioClip::Find(loop)->samples();
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.2f) << loop;
    }
}

}  // namespace
