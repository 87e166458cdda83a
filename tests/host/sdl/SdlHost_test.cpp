// The game in a real window: the binary plays a script with real mouse events and writes a
// screenshot of its last frame, with a report of what it drew where. The pixels are read back from
// the PNG and checked against the report: the sky shows its gradient where nothing covers it, and
// every sprite, image and label the scene shows is really on the screen. The checks follow what the
// scene has, so they grow with it. Without a display the runs go through xvfb-run; without
// xvfb-run the tests are skipped.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "host/sdl/SdlHost.h"
#include "host/sdl/WindowFrame.h"
#include "support/FullDiskVfs.h"

namespace {

struct Shot {
    int exitCode = -1;
    std::string err;
    std::string out;  // the state lines
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    nlohmann::json report;
    bool ok() const { return exitCode == 0 && width > 0 && !rgba.empty() && report.is_object(); }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

void LoadPicture(const std::string& png, Shot& shot);

// `args` go to the game as they stand (such as "--window 960x540").
Shot RunWindow(const std::string& prefix, const std::string& dir, const std::string& script,
               const std::string& args = "") {
    Shot shot;
    const std::string scriptFile = dir + "/script.txt", png = dir + "/shot.png", err = dir + "/err.txt",
                      out = dir + "/out.txt";
    std::ofstream(scriptFile) << script;
    // The software renderer draws the same on every machine; the dummy audio device runs the mixer
    // without a sound card. Leaks inside the X and GL libraries are not the game's.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    const std::string cmd = "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" + asanOptions +
                            "' " + prefix + "'" + LIFTOFF_BINARY + "' --data-dir '" + dir + "' --script '" +
                            scriptFile + "' --screenshot '" + png + "' " + args + " > '" + out + "' 2> '" +
                            err + "'";
    const int status = std::system(cmd.c_str());
    shot.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream e;
    e << std::ifstream(err).rdbuf();
    shot.err = e.str();
    std::stringstream o;
    o << std::ifstream(out).rdbuf();
    shot.out = o.str();
    LoadPicture(png, shot);
    return shot;
}

// The screenshot `png` and its report into `shot`.
void LoadPicture(const std::string& png, Shot& shot) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (rgba) {
            shot.width = rgba->w;
            shot.height = rgba->h;
            shot.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(&shot.rgba[static_cast<size_t>(y) * rgba->w * 4],
                            static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                            static_cast<size_t>(rgba->w) * 4);
            SDL_FreeSurface(rgba);
        }
    }
    std::ifstream report(png + ".json");
    if (report) shot.report = nlohmann::json::parse(report, nullptr, false);
}

struct Expect {
    float r, g, b;  // 0..255
};

// What the sky should be at row y: the gradient, or (without one) the picture's commonest colour.
class Background {
public:
    explicit Background(const Shot& s) : m_shot(s) {
        const auto& j = s.report;
        if (j.contains("gradient")) {
            m_gradient = true;
            for (int i = 0; i < 3; ++i) {
                m_top[i] = j["gradient"]["top"][i].get<float>() * 255.0f;
                m_bottom[i] = j["gradient"]["bottom"][i].get<float>() * 255.0f;
            }
        } else {
            std::map<uint32_t, int> counts;
            for (size_t i = 0; i < s.rgba.size(); i += 4 * 7)
                ++counts[(uint32_t(s.rgba[i]) << 16) | (uint32_t(s.rgba[i + 1]) << 8) | s.rgba[i + 2]];
            uint32_t best = 0;
            int n = -1;
            for (auto [c, k] : counts)
                if (k > n) {
                    n = k;
                    best = c;
                }
            m_top[0] = m_bottom[0] = static_cast<float>((best >> 16) & 0xff);
            m_top[1] = m_bottom[1] = static_cast<float>((best >> 8) & 0xff);
            m_top[2] = m_bottom[2] = static_cast<float>(best & 0xff);
        }
    }
    // Sum of the channel differences between the pixel and the sky behind it.
    float Difference(int x, int y) const {
        const float t = m_shot.height > 1 ? static_cast<float>(y) / (m_shot.height - 1) : 0.0f;
        const uint8_t* p = m_shot.At(x, y);
        float d = 0;
        for (int i = 0; i < 3; ++i) d += std::fabs(p[i] - (m_top[i] + (m_bottom[i] - m_top[i]) * t));
        return d;
    }
    bool gradient() const { return m_gradient; }

private:
    const Shot& m_shot;
    bool m_gradient = false;
    float m_top[3] = {0, 0, 0}, m_bottom[3] = {0, 0, 0};
};

bool Inside(const nlohmann::json& rect, float x, float y, float pad) {
    const float rx = rect[0], ry = rect[1], rw = rect[2], rh = rect[3];
    return x >= rx - pad && x <= rx + rw + pad && y >= ry - pad && y <= ry + rh + pad;
}

// The checks every screenshot passes; returns how many drawn things were checked.
int CheckPicture(const Shot& s, const std::string& what) {
    EXPECT_EQ(s.width, 540) << what;
    EXPECT_EQ(s.height, 960) << what;
    EXPECT_EQ(s.report["width"], s.width) << what;
    if (!s.report.value("camera", false)) {
        // The scene has no camera yet: nothing of the world to check.
        std::cout << "[ window ] " << what << ": the scene has no main camera yet\n";
        return 0;
    }
    const Background sky(s);
    const auto& entries = s.report["entries"];
    // Where nothing is drawn, the sky shows.
    int open = 0, matching = 0;
    for (int gy = 0; gy < 40; ++gy)
        for (int gx = 0; gx < 24; ++gx) {
            const int x = gx * s.width / 24 + 11, y = gy * s.height / 40 + 12;
            bool covered = false;
            for (const auto& e : entries)
                if (e["kind"] != "gradient" &&
                    Inside(e["rect"], static_cast<float>(x), static_cast<float>(y), 3.0f))
                    covered = true;
            if (covered) continue;
            ++open;
            matching += sky.Difference(x, y) < 24.0f;
        }
    if (open > 20) {
        EXPECT_GE(matching, open * 9 / 10) << what << ": the sky where nothing covers it";
    }

    // Every solid thing the report lists is on the screen.
    int checked = 0;
    for (const auto& e : entries) {
        const std::string kind = e["kind"];
        if (kind != "sprite" && kind != "image" && kind != "text") continue;
        if (e["alpha"].get<float>() < 0.5f) continue;
        if (kind == "text" && e["text"].get<std::string>().find_first_not_of(" ") == std::string::npos)
            continue;
        const std::string sprite = e["sprite"];
        if (sprite == "Shape/SoftGlow" || sprite == "Fx/Puff" || sprite == "Fx/Spark") continue;
        const auto& r = e["rect"];
        const int x0 = std::max(0, static_cast<int>(r[0].get<float>())),
                  y0 = std::max(0, static_cast<int>(r[1].get<float>()));
        const int x1 = std::min(s.width, static_cast<int>(r[0].get<float>() + r[2].get<float>()));
        const int y1 = std::min(s.height, static_cast<int>(r[1].get<float>() + r[3].get<float>()));
        if ((x1 - x0) * (y1 - y0) < 36) continue;
        int differs = 0, total = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                ++total;
                differs += sky.Difference(x, y) > 30.0f;
            }
        EXPECT_GE(differs * 100, total * 3) << what << ": " << kind << " '" << e["path"].get<std::string>()
                                            << "' is not on the screen at " << r.dump();
        ++checked;
    }
    std::cout << "[ window ] " << what << ": " << checked << " drawn things checked, sky "
              << (sky.gradient() ? "gradient" : "plain") << ", " << matching << "/" << open
              << " open points\n";
    return checked;
}

double PictureDifference(const Shot& a, const Shot& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1.0;
    size_t differ = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        const int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                      std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
        differ += d > 30;
    }
    return static_cast<double>(differ) / (a.rgba.size() / 4);
}

bool HasEntry(const Shot& s, const std::string& pathPart) {
    if (!s.report.contains("entries")) return false;
    for (const auto& e : s.report["entries"])
        if (e["path"].get<std::string>().find(pathPart) != std::string::npos) return true;
    return false;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!host_test::DisplayPrefix(&m_prefix))
            GTEST_SKIP() << "no display and no xvfb-run: the window tests need one of them";
    }
    std::string m_prefix;
};

TEST_F(WindowTest, AFlightOnThePadInTheClimbAndOnTheResults) {
    // On the pad.
    const Shot pad = RunWindow(m_prefix, host_test::FreshDataDir("pad"), "frames 30\n");
    ASSERT_TRUE(pad.ok()) << "exit " << pad.exitCode << ": " << pad.err;
    CheckPicture(pad, "on the pad");

    // In the climb: the press area is held with the mouse (the lower part of the screen).
    const std::string climbScript = "frames 30\npress 540 480\nwait 3\n";
    const Shot climb = RunWindow(m_prefix, host_test::FreshDataDir("climb"), climbScript);
    ASSERT_TRUE(climb.ok()) << "exit " << climb.exitCode << ": " << climb.err;
    const int drawn = CheckPicture(climb, "in the climb");
    if (drawn > 0 && pad.report.contains("entries") && pad.report["entries"].size() > 2) {
        EXPECT_GT(PictureDifference(pad, climb), 0.02) << "the climb looks like the pad";
    }

    // A whole flight: hold, let go, fall, land; the results window shows when the scene has one.
    const std::string flight = climbScript + "release 540 480\nwait 45\n";
    const Shot results = RunWindow(m_prefix, host_test::FreshDataDir("results"), flight);
    ASSERT_TRUE(results.ok()) << "exit " << results.exitCode << ": " << results.err;
    CheckPicture(results, "after the flight");
    if (HasEntry(results, "FinalWindow")) std::cout << "[ window ] the results window is on the screen\n";
}

// The frame that carries out the load after a credit holds the new scene before its first Start:
// the results window still up and the new total already in the money label (the menu then counts
// up to it from 0). With this script and seed that is the second frame after the tap, the run's
// last one: neither the screen nor the screenshot may show it.
TEST_F(WindowTest, TheFrameThatLoadsTheNextSceneIsNotDrawn) {
    const Shot shot = RunWindow(m_prefix, host_test::FreshDataDir("load-frame"),
                                "frames 30\npress 540 480\nwait 1.5\nrelease 540 480\nwait 30\n"
                                "tap ContinueButton\nframes 2\n");
    ASSERT_TRUE(shot.ok()) << "exit " << shot.exitCode << ": " << shot.err;
    std::string money;
    for (const auto& e : shot.report["entries"])
        if (e["name"] == "MoneyText") money = e["text"].get<std::string>();
    EXPECT_FALSE(HasEntry(shot, "FinalWindow")) << "the results window with the total " << money;
    EXPECT_EQ(money, "0") << "the menu's count-up starts from 0";
}

TEST_F(WindowTest, BadScriptsAndMissingObjectsStopWithExitCodeTwo) {
    const Shot bad = RunWindow(m_prefix, host_test::FreshDataDir("bad"), "frames 2\ntap NoSuchButton\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("no active UI object named \"NoSuchButton\""), std::string::npos) << bad.err;
    const Shot notice = RunWindow(m_prefix, host_test::FreshDataDir("notice"), "frames 2\nnotice\n");
    EXPECT_EQ(notice.exitCode, 2);
    EXPECT_NE(notice.err.find("no information notice is open"), std::string::npos) << notice.err;
}

// While saves fail the window says so over the game's picture. The disk is a file layer under
// SQLite that has no room, in a child process running the window host itself.
TEST(WindowHost, WhileSavesFailANoticeShowsOverTheGame) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "the window host runs in the test's own child: it needs a display";
    const std::string dir = host_test::FreshDataDir("unsaved");
    ASSERT_EQ(host_test::RunHeadless(dir, "frames 1\n").exitCode, 0);
    std::ofstream(dir + "/script.txt") << "frames 20\nstate\n";
    const std::string png = dir + "/shot.png";
    const auto run = host_test::RunInChild(dir, [&] {
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        test_support::FullDiskVfs disk;
        test_support::FullDiskVfs::SetRoomLeft(0);
        HostOptions options;
        options.dataDir = dir;
        options.script = dir + "/script.txt";
        options.screenshot = png;
        return RunSdlHost(options);
    });
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ASSERT_EQ(run.states.size(), 1u) << run.err;
    EXPECT_TRUE(run.states[0]["unsaved"].get<bool>());
    Shot shot;
    LoadPicture(png, shot);
    ASSERT_TRUE(shot.report.is_object());
    const nlohmann::json* notice = nullptr;
    for (const auto& e : shot.report["entries"])
        if (e["name"] == "UnsavedNotice") notice = &e;
    ASSERT_NE(notice, nullptr) << "the report lists the notice";
    EXPECT_EQ((*notice)["text"], "PROGRESS IS NOT SAVED RIGHT NOW");
    // Its red pill is on the screen, left of the text.
    const auto& r = (*notice)["rect"];
    const uint8_t* p = shot.At(static_cast<int>(r[0].get<float>() + 12),
                               static_cast<int>(r[1].get<float>() + r[3].get<float>() / 2));
    EXPECT_GT(p[0], 120);
    EXPECT_LT(p[1], 80);
    EXPECT_LT(p[2], 80);
}

TEST(WindowHost, WithoutADisplayItSaysSoAndPointsToHeadless) {
    const std::string dir = host_test::FreshDataDir("nodisplay");
    const std::string err = dir + "/err.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                            std::string(LIFTOFF_BINARY) + "' --data-dir '" + dir +
                            "' --frames 1 > /dev/null 2> '" + err + "'";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    std::stringstream e;
    e << std::ifstream(err).rdbuf();
    const std::string text = e.str();
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
    // One line of ours (the system's display libraries may add their own complaints).
    size_t ours = 0;
    for (size_t at = text.find("liftoff:"); at != std::string::npos; at = text.find("liftoff:", at + 1))
        ++ours;
    EXPECT_EQ(ours, 1u) << text;
}

// --- Window shapes: the game is a portrait game. A window wider than 3:4 shows it in a centred
// 3:4 frame of the window's height with plain bars beside it; narrower windows are filled. ---

struct FrameRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Holds(const nlohmann::json& rect) const {
        const float rx = rect[0], ry = rect[1], rw = rect[2], rh = rect[3];
        return rx >= x - 0.5f && ry >= y - 0.5f && rx + rw <= x + w + 0.5f && ry + rh <= y + h + 0.5f;
    }
};

// Checks the frame the report gives against the picture's shape, and that the bars beside it are
// the bar colour in every pixel.
FrameRect CheckFrame(const Shot& s, const std::string& what) {
    FrameRect f;
    EXPECT_TRUE(s.report.contains("frame")) << what;
    if (!s.report.contains("frame")) return f;
    const auto& j = s.report["frame"];
    f = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    EXPECT_EQ(s.report["width"], s.width) << what;
    EXPECT_EQ(s.report["height"], s.height) << what;
    const bool wide = s.width * 4 > s.height * 3;
    const int frameW = wide ? s.height * 3 / 4 : s.width;
    EXPECT_EQ(f.w, frameW) << what;
    EXPECT_EQ(f.h, s.height) << what;
    EXPECT_EQ(f.y, 0) << what;
    EXPECT_EQ(f.x, (s.width - frameW) / 2) << what << ": the frame is centred";
    const SDL_Color bar = WindowFrame::kBarColour;
    long wrong = 0, barPixels = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            if (x >= f.x && x < f.x + f.w) continue;
            ++barPixels;
            const uint8_t* p = s.At(x, y);
            wrong += p[0] != bar.r || p[1] != bar.g || p[2] != bar.b;
        }
    EXPECT_EQ(wrong, 0) << what << ": pixels of the side bars that are not the bar colour, of " << barPixels;
    return f;
}

const nlohmann::json* FindEntry(const Shot& s, const std::string& path) {
    for (const auto& e : s.report["entries"])
        if (e["path"] == path) return &e;
    return nullptr;
}

std::string LastStateLine(const Shot& s) {
    const size_t end = s.out.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const size_t start = s.out.rfind('\n', end);
    return s.out.substr(start == std::string::npos ? 0 : start + 1,
                        end + 1 - (start == std::string::npos ? 0 : start + 1));
}

TEST_F(WindowTest, ALandscapeWindowShowsTheGameInACentredFrameAndItsBarsTakeNoInput) {
    const std::string window = "--window 960x540";
    // On the pad, held for two seconds in the left bar, where the press area would be below the
    // frame: nothing launches.
    const Shot pad = RunWindow(m_prefix, host_test::FreshDataDir("wide-pad"),
                               "frames 30\npress -300 480\nwait 2\nrelease -300 480\nstate\n", window);
    ASSERT_TRUE(pad.ok()) << "exit " << pad.exitCode << ": " << pad.err;
    EXPECT_EQ(pad.width, 960);
    EXPECT_EQ(pad.height, 540);
    const FrameRect frame = CheckFrame(pad, "960x540 on the pad");
    EXPECT_EQ(frame.x, 277);
    EXPECT_EQ(frame.w, 405);
    const auto padState = nlohmann::json::parse(LastStateLine(pad), nullptr, false);
    ASSERT_TRUE(padState.is_object()) << pad.out;
    EXPECT_FALSE(padState["rocket"]["flags"]["isLaunch"].get<bool>())
        << "a press in a bar launched the rocket";
    const nlohmann::json* title = FindEntry(pad, "MainMenu/StartMenu/TitleGroup/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(frame.Holds((*title)["rect"])) << "the title at " << (*title)["rect"].dump();
    // Everything of the interface on the screen (world canvases above and below it are reported too).
    for (const auto& e : pad.report["entries"]) {
        const float y = e["rect"][1], h = e["rect"][3];
        if ((e["kind"] == "image" || e["kind"] == "text") && y + h > 0 && y < pad.height) {
            EXPECT_TRUE(frame.Holds(e["rect"])) << e["path"] << " at " << e["rect"].dump();
        }
    }

    // A flight by coordinates, then the results window: all of it inside the frame.
    // The results window is up and settled some eight seconds after the release.
    const std::string flight = "frames 30\npress 540 480\nwait 3\nrelease 540 480\nwait 12\n";
    const Shot results = RunWindow(m_prefix, host_test::FreshDataDir("wide-results"), flight, window);
    ASSERT_TRUE(results.ok()) << "exit " << results.exitCode << ": " << results.err;
    CheckFrame(results, "960x540 on the results");
    ASSERT_NE(FindEntry(results, "MainMenu/Windows/FinalWindow/Panel"), nullptr) << "no results panel";
    for (const auto& e : results.report["entries"]) {
        if (e["path"].get<std::string>().find("FinalWindow") != std::string::npos) {
            EXPECT_TRUE(frame.Holds(e["rect"])) << e["path"] << " at " << e["rect"].dump();
        }
    }

    // Its button pressed where the report shows it, turned into script coordinates through the
    // frame: the flight is credited and the window closes.
    const nlohmann::json* button = FindEntry(results, "MainMenu/Windows/FinalWindow/Panel/ContinueButton");
    ASSERT_NE(button, nullptr);
    const auto& r = (*button)["rect"];
    const float cx = r[0].get<float>() + r[2].get<float>() / 2,
                cy = r[1].get<float>() + r[3].get<float>() / 2;
    const std::string at = std::to_string(1080.0f * (cx - frame.x) / frame.w) + " " +
                           std::to_string(1920.0f * (1.0f - (cy - frame.y) / frame.h));
    const Shot credited =
        RunWindow(m_prefix, host_test::FreshDataDir("wide-continue"),
                  flight + "press " + at + "\nrelease " + at + "\nframes 20\nstate\n", window);
    ASSERT_TRUE(credited.ok()) << "exit " << credited.exitCode << ": " << credited.err;
    const auto state = nlohmann::json::parse(LastStateLine(credited), nullptr, false);
    ASSERT_TRUE(state.is_object()) << credited.out;
    EXPECT_GT(state["money"].get<double>(), 0.0) << "pressed at " << at;
    EXPECT_FALSE(HasEntry(credited, "FinalWindow"));

    // A button at the frame's right edge pressed by name opens its window.
    const Shot settings = RunWindow(m_prefix, host_test::FreshDataDir("wide-settings"),
                                    "frames 30\ntap SettingsButton\nframes 40\nstate\n", window);
    ASSERT_TRUE(settings.ok()) << "exit " << settings.exitCode << ": " << settings.err;
    const auto opened = nlohmann::json::parse(LastStateLine(settings), nullptr, false);
    ASSERT_TRUE(opened.is_object()) << settings.out;
    EXPECT_TRUE(opened["settings"]["shown"].get<bool>());
}

TEST_F(WindowTest, PortraitWindowsAndAFullscreenMonitorGetTheFrameTheirShapeAsks) {
    // Portrait shapes keep filling the window; the full screen of the test display (xvfb's is
    // 1280x1024, landscape) gets the frame.
    for (const std::string window :
         {"--window 540x960", "--window 720x1280", "--window 480x1040", "--fullscreen"}) {
        const Shot s = RunWindow(m_prefix, host_test::FreshDataDir("shape"), "frames 30\n", window);
        ASSERT_TRUE(s.ok()) << window << ": exit " << s.exitCode << ": " << s.err;
        const FrameRect f = CheckFrame(s, window);
        if (window != "--fullscreen") {
            EXPECT_EQ(f.x, 0) << window;
            EXPECT_EQ(f.w, s.width) << window << ": bars in a portrait window";
        }
        std::cout << "[ window ] " << window << ": " << s.width << "x" << s.height << ", frame " << f.x << " "
                  << f.w << "x" << f.h << "\n";
    }
}

}  // namespace
