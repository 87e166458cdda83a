// Sprites painted on demand: painted once, when first asked for, and never through an entry left
// over from a sprite that is gone.
#include "engine/render/Sprite.h"

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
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

// A store that serves "cached" only and notes whether it was used off the calling thread.
struct ThreadCheckingStore : eng::Sprites::PaintStore {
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
};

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
    ThreadCheckingStore store;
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

// ---------------------------------------------------------------------------------------------
// Painting behind the frames

// Pixels that depend on the seed only, and a count of the calls (each sprite painted once).
std::function<void(eng::Sprite&)> Pattern(int seed, std::atomic<int>* calls = nullptr,
                                          std::shared_future<void> gate = {}) {
    return [=](eng::Sprite& s) {
        if (calls) ++*calls;
        if (gate.valid()) gate.wait();
        uint32_t v = static_cast<uint32_t>(seed + 1) * 2654435761u;
        for (uint8_t& b : s.mutablePixels()) b = static_cast<uint8_t>((v = v * 1664525u + 1013904223u) >> 24);
    };
}

std::vector<uint8_t> PatternPixels(int seed, int w, int h) {
    eng::Sprite alone("alone", w, h);
    Pattern(seed)(alone);
    return alone.pixels();
}

// Runs frames until nothing is due or in flight.
void PaintAsideUntilDone() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (eng::Sprites::PaintDueAside(0.0) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(SpritesPaintAside, InstallsEveryDueSpriteOnTheCallingThread) {
    ThreadCheckingStore store;
    eng::Sprites::SetPaintStore(&store);
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    std::vector<uint64_t> revisions;
    std::atomic<int> calls{0}, onTheSpriteItself{0}, onTheCaller{0};
    const std::thread::id caller = std::this_thread::get_id();
    for (int i = 0; i < 10; ++i) {
        auto s = std::make_shared<eng::Sprite>("s" + std::to_string(i), 30 + 11 * i, 20 + 5 * i);
        s->SetBorder({3, 4, 5, 6});
        const eng::Sprite* real = s.get();
        eng::Sprites::DeferPaint(s, [=, &calls, &onTheSpriteItself, &onTheCaller](eng::Sprite& target) {
            onTheSpriteItself += &target == real;
            onTheCaller += std::this_thread::get_id() == caller;
            // The copy is the sprite in all but its pixels.
            EXPECT_EQ(target.name(), real->name());
            EXPECT_EQ(target.border(), real->border());
            Pattern(i, &calls)(target);
        });
        revisions.push_back(s->revision());
        sprites.push_back(std::move(s));
    }
    auto cached = std::make_shared<eng::Sprite>("cached", 4, 4);
    eng::Sprites::DeferPaint(cached, [&](eng::Sprite&) { ++calls; });

    PaintAsideUntilDone();
    eng::Sprites::SetPaintStore(nullptr);

    EXPECT_FALSE(eng::Sprites::AnyDue());
    EXPECT_EQ(calls, 10) << "each painted once, the cached one not at all";
    EXPECT_EQ(onTheSpriteItself, 0) << "painters paint a copy";
    EXPECT_EQ(onTheCaller, 0) << "painted behind the frames";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const eng::Sprite& s = *sprites[i];
        EXPECT_EQ(s.pixels(), PatternPixels(static_cast<int>(i), s.width(), s.height())) << s.name();
        EXPECT_GT(s.revision(), revisions[i]) << s.name() << ": the host must upload it again";
    }
    EXPECT_EQ(cached->GetPixel(0, 0).r, 7);
    EXPECT_EQ(store.kept.size(), sprites.size());
    EXPECT_FALSE(store.elsewhere);
}

// A sprite needed while its painting is queued or under way is finished right then, complete,
// and painted once: later frames install nothing more.
TEST(SpritesPaintAside, ASpriteNeededMeanwhileIsFinishedAtOnceAndPaintedOnce) {
    using Need = void (*)(const std::vector<std::shared_ptr<eng::Sprite>>&);
    const struct {
        const char* how;
        Need need;
    } cases[] = {
        {"PaintIfDue",
         [](const std::vector<std::shared_ptr<eng::Sprite>>& all) {
             for (const auto& s : all) EXPECT_TRUE(eng::Sprites::PaintIfDue(*s)) << s->name();
         }},
        {"PaintDueNow",
         [](const std::vector<std::shared_ptr<eng::Sprite>>& all) { eng::Sprites::PaintDueNow(all); }},
        {"PaintAllDue",
         [](const std::vector<std::shared_ptr<eng::Sprite>>&) { eng::Sprites::PaintAllDue(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::promise<void> open;
        std::shared_future<void> gate = open.get_future().share();
        // More sprites than painters: some are under way, held at the gate, the rest still queued.
        std::vector<std::shared_ptr<eng::Sprite>> all;
        std::vector<std::atomic<int>> calls(8);
        for (int i = 0; i < 8; ++i) {
            all.push_back(std::make_shared<eng::Sprite>("n" + std::to_string(i), 24, 16));
            eng::Sprites::DeferPaint(all.back(), Pattern(i, &calls[static_cast<size_t>(i)], gate));
        }
        EXPECT_TRUE(eng::Sprites::PaintDueAside(10.0));
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            open.set_value();
        });
        c.need(all);
        opener.join();
        std::vector<uint64_t> revisions;
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(calls[i], 1) << all[i]->name();
            EXPECT_EQ(all[i]->pixels(), PatternPixels(static_cast<int>(i), 24, 16)) << all[i]->name();
            revisions.push_back(all[i]->revision());
        }
        EXPECT_FALSE(eng::Sprites::AnyDue());
        EXPECT_FALSE(eng::Sprites::PaintDueAside(0.0));
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i]->revision(), revisions[i]) << "installed twice";
    }
}

// A store that may be read on any thread is read by the painters: the frames hand the jobs out
// and wait for no reading. What it has is used as it is (no painter runs, the store is not told
// of it as painted); what it lacks is painted; it is told of paintings on the calling thread only.
TEST(SpritesPaintAside, AStoreReadableAnywhereIsReadByThePainters) {
    struct AnyThreadStore : eng::Sprites::PaintStore {
        std::thread::id caller = std::this_thread::get_id();
        std::atomic<int> fetchedElsewhere{0};
        std::mutex mutex;
        std::vector<std::string> kept;
        bool keptElsewhere = false;
        bool Fetch(eng::Sprite& s) override {
            fetchedElsewhere += std::this_thread::get_id() != caller;
            if (s.name().rfind("stored", 0) != 0) return false;
            s.mutablePixels().assign(s.pixels().size(), 9);
            return true;
        }
        void Keep(const eng::Sprite& s) override {
            std::lock_guard lock(mutex);
            keptElsewhere |= std::this_thread::get_id() != caller;
            kept.push_back(s.name());
        }
        bool FetchesOnAnyThread() const override { return true; }
    } store;
    eng::Sprites::SetPaintStore(&store);
    std::atomic<int> storedPainted{0}, calls{0};
    std::vector<std::shared_ptr<eng::Sprite>> stored, painted;
    for (int i = 0; i < 6; ++i) {
        stored.push_back(std::make_shared<eng::Sprite>("stored" + std::to_string(i), 16 + i, 16));
        eng::Sprites::DeferPaint(stored.back(), Pattern(i, &storedPainted));
        painted.push_back(std::make_shared<eng::Sprite>("painted" + std::to_string(i), 16, 16 + i));
        eng::Sprites::DeferPaint(painted.back(), Pattern(i, &calls));
    }
    PaintAsideUntilDone();
    eng::Sprites::SetPaintStore(nullptr);

    EXPECT_FALSE(eng::Sprites::AnyDue());
    EXPECT_EQ(storedPainted, 0) << "the store's pixels are used";
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(store.fetchedElsewhere, 12) << "every due sprite is asked for on a painter's thread";
    for (const auto& s : stored)
        EXPECT_EQ(s->pixels(), std::vector<uint8_t>(s->pixels().size(), 9)) << s->name();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(painted[i]->pixels(), PatternPixels(i, 16, 16 + i)) << painted[i]->name();
    EXPECT_EQ(store.kept.size(), 6u) << "told of the painted ones only";
    EXPECT_FALSE(store.keptElsewhere);
}

// Clear while painters are busy: what lives on is finished or due again, and a sprite replaced
// under its name never gets the old painter's pixels.
TEST(SpritesPaintAside, ClearAndReplacementWhilePaintingAreSafe) {
    ThreadCheckingStore store;
    eng::Sprites::SetPaintStore(&store);
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    std::atomic<int> oldCalls{0};
    std::vector<std::shared_ptr<eng::Sprite>> kept;
    for (int i = 0; i < 8; ++i) {
        auto s = eng::Sprites::Create("c" + std::to_string(i), 32, 32);
        eng::Sprites::DeferPaint(s, Pattern(i, &oldCalls, gate));
        if (i % 2 == 0) kept.push_back(s);  // the others are held by nothing but the painting
    }
    std::weak_ptr<eng::Sprite> replaced = eng::Sprites::Find("c1");
    EXPECT_TRUE(eng::Sprites::PaintDueAside(10.0));
    auto fresh = eng::Sprites::Create("c1", 32, 32);
    eng::Sprites::DeferPaint(fresh, Pattern(99));
    EXPECT_FALSE(replaced.expired()) << "held while it is being painted";
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        open.set_value();
    });
    std::vector<std::shared_ptr<eng::Sprite>> wanted{fresh};
    eng::Sprites::PaintDueNow(wanted);
    EXPECT_EQ(fresh->pixels(), PatternPixels(99, 32, 32));
    eng::Sprites::Clear();
    opener.join();
    EXPECT_TRUE(eng::Sprites::Names().empty());
    EXPECT_TRUE(replaced.expired()) << "let go once its painting is over";
    // Nothing paints after Clear: the sprites still held are finished now, or when next needed.
    for (size_t k = 0; k < kept.size(); ++k) {
        eng::Sprites::PaintIfDue(*kept[k]);
        EXPECT_EQ(kept[k]->pixels(), PatternPixels(static_cast<int>(2 * k), 32, 32)) << kept[k]->name();
    }
    eng::Sprites::PaintAllDue();
    EXPECT_FALSE(eng::Sprites::AnyDue());
    eng::Sprites::SetPaintStore(nullptr);
    EXPECT_FALSE(store.elsewhere);
    EXPECT_EQ(fresh->pixels(), PatternPixels(99, 32, 32)) << "the old painting never lands on the new sprite";
}

}  // namespace
