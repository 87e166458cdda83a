// Sprites painted on demand: painted once, when first asked for, and never through an entry left
// over from a sprite that is gone.
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(SpritesDeferPaint, PaintsOnceWhenFirstAskedAndAllAtOnceOnRequest) {
    auto a = std::make_shared<eng::Sprite>("a", 2, 2);
    auto b = std::make_shared<eng::Sprite>("b", 2, 2);
    int paintedA = 0, paintedB = 0;
    eng::Sprites::DeferPaint(a, [&](eng::Sprite&) { ++paintedA; });
    eng::Sprites::DeferPaint(b, [&](eng::Sprite&) { ++paintedB; });
    EXPECT_EQ(paintedA, 0) << "nothing is painted before it is asked for";
    EXPECT_TRUE(eng::Sprites::PaintIfDue(*a));
    EXPECT_FALSE(eng::Sprites::PaintIfDue(*a)) << "painted once";
    eng::Sprites::PaintAllDue();
    EXPECT_EQ(paintedA, 1);
    EXPECT_EQ(paintedB, 1);
    EXPECT_FALSE(eng::Sprites::PaintIfDue(*b));
}

TEST(SpritesDeferPaint, PaintsInSlicesOfTimeAtLeastOneASlice) {
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    int painted = 0;
    for (int i = 0; i < 3; ++i) {
        sprites.push_back(std::make_shared<eng::Sprite>("s" + std::to_string(i), 2, 2));
        eng::Sprites::DeferPaint(sprites.back(), [&](eng::Sprite&) { ++painted; });
    }
    EXPECT_TRUE(eng::Sprites::PaintDueFor(0.0));
    EXPECT_EQ(painted, 1) << "a slice with no time left still paints one";
    EXPECT_FALSE(eng::Sprites::PaintDueFor(10.0));
    EXPECT_EQ(painted, 3);
    EXPECT_FALSE(eng::Sprites::PaintDueFor(0.0));
}

TEST(SpritesDeferPaint, ASpriteThatIsGoneIsNeverPainted) {
    int painted = 0;
    {
        auto gone = std::make_shared<eng::Sprite>("gone", 2, 2);
        eng::Sprites::DeferPaint(gone, [&](eng::Sprite&) { ++painted; });
    }
    eng::Sprites::PaintAllDue();
    EXPECT_EQ(painted, 0);
}

}  // namespace
