// Sprites painted on demand: painted once, when first asked for, and never through an entry left
// over from a sprite that is gone.
#include "engine/render/Sprite.h"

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
