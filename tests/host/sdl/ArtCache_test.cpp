// The art cache: art painted once is read back by the next start of the same build, and a file of
// another build, a damaged or cut-short file, or a sprite whose size changed is painted again.
#include "host/sdl/ArtCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <unistd.h>

#include "engine/EngineTestSupport.h"
#include "engine/Log.h"
#include "engine/render/PixelCanvas.h"

namespace {

namespace fs = std::filesystem;

class ArtCacheTest : public eng::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_dir = fs::temp_directory_path() / ("liftoff-art-cache-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = (m_dir / "art-cache.bin").string();
    }
    void TearDown() override {
        eng::Sprites::SetPaintStore(nullptr);
        fs::remove_all(m_dir);
        EngineTest::TearDown();
    }
    // A start: the two sprites registered with painters (the second `secondWidth` wide), painted
    // through a cache of `key`, which then writes its file. Returns how many painters ran.
    // `m_aside`: painted and read behind the frames, as the window does, not all at once.
    int Start(const std::string& key, int secondWidth = 16) {
        eng::Sprites::Clear();
        std::atomic<int> painted{0};
        for (int i = 0; i < 2; ++i) {
            auto s = eng::Sprites::Create(i == 0 ? "test/a" : "test/b", i == 0 ? 16 : secondWidth, 8);
            eng::Sprites::DeferPaint(s, [&painted, i](eng::Sprite& sprite) {
                ++painted;
                eng::PixelCanvas(sprite).Clear(i == 0 ? eng::Color(1, 0, 0, 1) : eng::Color(0, 0, 1, 0.5f));
            });
        }
        {
            ArtCache cache(m_path, key);
            eng::Sprites::SetPaintStore(&cache);
            if (m_aside) {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (eng::Sprites::PaintDueAside(0.0) && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else {
                eng::Sprites::PaintAllDue();
            }
            eng::Sprites::SetPaintStore(nullptr);
            cache.SaveIfChanged();
        }  // the file is written when the cache goes
        return painted;
    }
    static std::vector<uint8_t> Pixels(const char* name) { return eng::Sprites::Find(name)->pixels(); }

    fs::path m_dir;
    std::string m_path;
    bool m_aside = false;
};

TEST_F(ArtCacheTest, ASecondStartOfTheSameBuildReadsTheArtInsteadOfPaintingIt) {
    for (bool aside : {false, true}) {
        SCOPED_TRACE(aside ? "behind the frames" : "all at once");
        m_aside = aside;
        fs::remove(m_path);
        EXPECT_EQ(Start("build-1"), 2);
        const std::vector<uint8_t> a = Pixels("test/a"), b = Pixels("test/b");
        ASSERT_TRUE(fs::exists(m_path));
        EXPECT_EQ(Start("build-1"), 0);
        EXPECT_EQ(Pixels("test/a"), a);
        EXPECT_EQ(Pixels("test/b"), b);
        // Another build paints everything again, and its file replaces the old one.
        EXPECT_EQ(Start("build-2"), 2);
        EXPECT_EQ(Start("build-2"), 0);
        // A sprite whose size changed is painted; the other one still comes from the file.
        EXPECT_EQ(Start("build-2", 20), 1);
        // Without a build key nothing is read or written.
        EXPECT_EQ(Start(""), 2);
    }
}

TEST_F(ArtCacheTest, ADamagedOrForeignFileIsIgnoredAndPaintedOver) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        int painted;  // painters that run on the next start
    };
    const std::vector<Case> cases = {
        {"a pixel flipped in the last sprite", [](std::string& f) { f[f.size() - 3] ^= 0x40; }, 1},
        {"cut short in its pixels", [](std::string& f) { f.resize(f.size() - 100); }, 2},
        {"cut short in its index", [](std::string& f) { f.resize(30); }, 2},
        {"a size in the index made huge", [](std::string& f) { f[8 + 4 + 7 + 4 + 4 + 6 + 2] = 0x7f; }, 2},
        {"not a cache at all", [](std::string& f) { f = "PNG and more"; }, 2},
        {"empty", [](std::string& f) { f.clear(); }, 2},
    };
    for (const Case& c : cases)
        for (bool aside : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(aside ? "behind the frames" : "all at once");
            m_aside = aside;
            fs::remove(m_path);
            ASSERT_EQ(Start("build-1"), 2);
            const std::vector<uint8_t> a = Pixels("test/a"), b = Pixels("test/b");
            std::string bytes;
            {
                std::ifstream in(m_path, std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), {});
            }
            c.damage(bytes);
            {
                std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
                out << bytes;
            }
            eng::LogCapture log;
            EXPECT_EQ(Start("build-1"), c.painted);
            // A damaged sprite is warned of once, on the game's thread, wherever it was read.
            EXPECT_EQ(log.Count(eng::LogLevel::Warning), c.painted == 1 ? 1u : 0u);
            EXPECT_EQ(Pixels("test/a"), a);
            EXPECT_EQ(Pixels("test/b"), b);
            // The damaged file was written anew: the next start reads everything.
            EXPECT_EQ(Start("build-1"), 0);
            EXPECT_EQ(Pixels("test/b"), b);
        }
}

}  // namespace
