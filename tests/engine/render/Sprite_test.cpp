// Sprites painted on demand: painted once, when first asked for, and never through an entry left
// over from a sprite that is gone.
#include "engine/render/Sprite.h"

#include <string>
#include <thread>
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

// Painting side by side gives each sprite the very pixels its painter gives alone, paints only
// what is due, and asks and tells the store on the calling thread.
TEST(SpritesDeferPaint, PaintsDueSpritesSideBySideAsAlone) {
    auto paint = [](int seed) {
        return [seed](eng::Sprite& s) {
            uint32_t v = static_cast<uint32_t>(seed) * 2654435761u;
            for (uint8_t& b : s.mutablePixels())
                b = static_cast<uint8_t>((v = v * 1664525u + 1013904223u) >> 24);
        };
    };
    struct Store : eng::Sprites::PaintStore {
        std::thread::id caller = std::this_thread::get_id();
        std::vector<std::string> fetched, kept;
        bool elsewhere = false;
        bool Fetch(eng::Sprite& s) override {
            elsewhere |= std::this_thread::get_id() != caller;
            fetched.push_back(s.name());
            if (s.name() != "cached") return false;
            s.mutablePixels().assign(s.pixels().size(), 7);
            return true;
        }
        void Keep(const eng::Sprite& s) override {
            elsewhere |= std::this_thread::get_id() != caller;
            kept.push_back(s.name());
        }
    } store;
    eng::Sprites::SetPaintStore(&store);
    std::vector<std::shared_ptr<eng::Sprite>> sprites, alone;
    for (int i = 0; i < 12; ++i) {
        sprites.push_back(std::make_shared<eng::Sprite>("s" + std::to_string(i), 40 + 13 * i, 30 + 7 * i));
        alone.push_back(
            std::make_shared<eng::Sprite>("s", sprites.back()->width(), sprites.back()->height()));
        eng::Sprites::DeferPaint(sprites.back(), paint(i));
        paint(i)(*alone.back());
    }
    auto cached = std::make_shared<eng::Sprite>("cached", 4, 4);
    auto notAsked = std::make_shared<eng::Sprite>("not asked", 4, 4);
    int cachedPainted = 0, notAskedPainted = 0;
    eng::Sprites::DeferPaint(cached, [&](eng::Sprite&) { ++cachedPainted; });
    eng::Sprites::DeferPaint(notAsked, [&](eng::Sprite&) { ++notAskedPainted; });
    std::vector<std::shared_ptr<eng::Sprite>> asked = sprites;
    asked.push_back(cached);
    asked.push_back(nullptr);
    asked.push_back(sprites[3]);  // twice: painted once
    eng::Sprites::PaintDueNow(asked);
    eng::Sprites::SetPaintStore(nullptr);

    for (size_t i = 0; i < sprites.size(); ++i)
        EXPECT_EQ(sprites[i]->pixels(), alone[i]->pixels()) << sprites[i]->name();
    EXPECT_EQ(cachedPainted, 0) << "the store's pixels are used";
    EXPECT_EQ(cached->GetPixel(0, 0).r, 7);
    EXPECT_EQ(store.fetched.size(), sprites.size() + 1);
    EXPECT_EQ(store.kept.size(), sprites.size());
    EXPECT_FALSE(store.elsewhere);
    EXPECT_EQ(notAskedPainted, 0);
    EXPECT_TRUE(eng::Sprites::AnyDue());
    EXPECT_FALSE(eng::Sprites::PaintIfDue(*sprites[0])) << "no longer due";
    eng::Sprites::PaintAllDue();
    EXPECT_EQ(notAskedPainted, 1);
    EXPECT_FALSE(eng::Sprites::AnyDue());
}

}  // namespace
