// The HUD's layout on the window shapes a phone gives it: the game plays a script in a real window
// of each size and reports what it drew where. On every shape and at every moment (the pad, the
// climb through the competitor lines, the results, a second flight past the record line):
// - the HUD's boxes (the bars, the height and money counters, the menu's buttons and title, the
//   hints, the windows) keep to themselves: no two overlap;
// - no label or window is cut off by the screen's edge, no label spills out of the plate or button
//   it sits on;
// - every label carries an outline or sits on a plate, so it reads on any sky;
// - where a line or label of the world passes a HUD box, the box has a plate the line passes behind.
// Without a display the runs go through xvfb-run; without xvfb-run the tests are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "host/sdl/ReportBox.h"

namespace {

using sdl_test::Box;
using sdl_test::BoxOf;

// One thing drawn: images by their rect, labels by where their letters are.
struct Drawn {
    std::string kind, path, text;
    Box extent;
    float alpha = 1;
    bool overlay = false, outline = false;
    size_t order = 0;
    std::string box;  // overlay: the HUD box it belongs to
};

// The HUD box of an overlay element: the first part of its path under the layer it belongs to.
// Elements of one box may overlap one another (a label on its plate); boxes may not.
std::string BoxKey(const std::string& path) {
    static const char* const kLayers[] = {"FlightHud/PressArea/",
                                          "FlightHud/",
                                          "CollectHud/",
                                          "MainMenu/StartMenu/UpgradeButtons/",
                                          "MainMenu/StartMenu/LeftButtons/",
                                          "MainMenu/StartMenu/TitleGroup/",
                                          "MainMenu/StartMenu/",
                                          "MainMenu/TopBar/",
                                          "MainMenu/Windows/"};
    std::string layer;
    for (const char* l : kLayers)
        if (path.rfind(l, 0) == 0) {
            layer = l;
            break;
        }
    if (layer.empty()) layer = path.substr(0, path.find('/') + 1);
    const std::string rest = path.substr(layer.size());
    return layer + rest.substr(0, rest.find('/'));
}

struct Frame {
    int width = 0, height = 0;
    std::vector<Drawn> overlay, world;
};

Frame Read(const nlohmann::json& report) {
    Frame f;
    f.width = report.value("width", 0);
    f.height = report.value("height", 0);
    const float screen = static_cast<float>(f.width) * f.height;
    size_t order = 0;
    for (const auto& e : report["entries"]) {
        ++order;
        Drawn d;
        d.kind = e["kind"];
        if (d.kind != "image" && d.kind != "text" && d.kind != "sprite") continue;
        d.path = e["path"];
        d.alpha = e["alpha"];
        d.overlay = e.value("overlay", false);
        d.order = order;
        if (d.alpha < 0.1f) continue;
        if (d.kind == "text") {
            d.text = e["text"];
            if (d.text.find_first_not_of(" \n") == std::string::npos) continue;
            d.extent = BoxOf(e["ink"]);
            d.outline = e.value("outline", false);
        } else {
            d.extent = BoxOf(e["rect"]);
        }
        if (d.extent.w < 1 || d.extent.h < 1) continue;
        if (d.extent.Intersect({0, 0, static_cast<float>(f.width), static_cast<float>(f.height)}).Area() <= 0)
            continue;
        if (!d.overlay) {
            if (d.kind != "sprite" || d.path.find("Line") != std::string::npos) f.world.push_back(d);
            continue;
        }
        // Backdrops that dim the whole screen behind a window belong to no box.
        if (d.kind == "image" && d.extent.Area() > 0.8f * screen) continue;
        d.box = BoxKey(d.path);
        f.overlay.push_back(d);
    }
    return f;
}

// The nearest image under a label in its own hierarchy (its plate or button), drawn before it; a
// caption beside its button is not on it.
const Drawn* PlateOf(const Frame& f, const Drawn& label) {
    const Drawn* best = nullptr;
    const float cx = label.extent.x + label.extent.w * 0.5f, cy = label.extent.y + label.extent.h * 0.5f;
    for (const Drawn& d : f.overlay) {
        if (d.kind != "image" || d.order >= label.order || d.alpha < 0.5f) continue;
        if (!d.extent.Contains({cx, cy, 0, 0}, 0.0f)) continue;
        const std::string& p = d.path;
        if (label.path.size() <= p.size() || label.path.compare(0, p.size(), p) != 0 ||
            label.path[p.size()] != '/')
            continue;
        if (!best || p.size() > best->path.size()) best = &d;
    }
    return best;
}

// Everything wrong with one frame, one line each.
std::vector<std::string> Check(const Frame& f) {
    std::vector<std::string> faults;
    const Box screen{0, 0, static_cast<float>(f.width), static_cast<float>(f.height)};
    std::map<std::string, Box> boxes;
    for (const Drawn& d : f.overlay) boxes[d.box] = boxes[d.box].Union(d.extent);

    for (size_t i = 0; i < f.overlay.size(); ++i)
        for (size_t j = i + 1; j < f.overlay.size(); ++j) {
            const Drawn &a = f.overlay[i], &b = f.overlay[j];
            // A window covers what was drawn before it, behind its backdrop.
            const bool underWindow =
                b.box.rfind("MainMenu/Windows/", 0) == 0 && a.box.rfind("MainMenu/Windows/", 0) != 0;
            if (a.box != b.box && !underWindow && a.extent.Overlaps(b.extent))
                faults.push_back("'" + a.path + "' " + a.extent.Text() + " overlaps '" + b.path + "' " +
                                 b.extent.Text());
        }

    for (const Drawn& d : f.overlay) {
        if (d.kind == "image" && d.path.size() > 6 && d.path.compare(d.path.size() - 6, 6, "/Panel") == 0 &&
            !screen.Contains(d.extent, 1.0f))
            faults.push_back("the window '" + d.path + "' is cut off by the screen's edge at " +
                             d.extent.Text());
        if (d.kind != "text") continue;
        if (!screen.Contains(d.extent, 1.0f))
            faults.push_back("'" + d.text + "' (" + d.path + ") is cut off by the screen's edge at " +
                             d.extent.Text());
        const Drawn* plate = PlateOf(f, d);
        if (plate && !plate->extent.Contains(d.extent, 2.0f))
            faults.push_back("'" + d.text + "' (" + d.path + ") spills out of '" + plate->path + "' " +
                             plate->extent.Text() + " at " + d.extent.Text());
        if (!d.outline && !plate)
            faults.push_back("'" + d.text + "' (" + d.path + ") has neither an outline nor a plate");
    }
    for (const Drawn& d : f.world)
        if (d.kind == "text" && !d.outline && !PlateOf(f, d)) {
            // World labels sit on their own images (a competitor's tag) or carry an outline.
            bool onImage = false;
            for (const Drawn& w : f.world)
                if (w.kind == "image" && w.order < d.order && w.extent.Contains(d.extent, 2.0f))
                    onImage = true;
            if (!onImage)
                faults.push_back("'" + d.text + "' (" + d.path + ") has neither an outline nor a plate");
        }

    // A world line or label that passes a HUD box passes behind that box's plate.
    for (const auto& [key, extent] : boxes) {
        bool crossed = false;
        for (const Drawn& w : f.world) crossed = crossed || w.extent.Overlaps(extent, 16.0f);
        if (!crossed) continue;
        for (const Drawn& d : f.overlay) {
            if (d.box != key || d.kind != "text") continue;
            bool covered = false;
            for (const Drawn& p : f.overlay)
                if (p.box == key && p.kind == "image" && p.alpha >= 0.9f && p.order < d.order &&
                    p.extent.Contains(d.extent, 2.0f))
                    covered = true;
            if (!covered) {
                for (const Drawn& w : f.world)
                    if (w.extent.Overlaps(d.extent))
                        faults.push_back("'" + w.path + "' of the world passes through '" + d.text + "' (" +
                                         d.path + ") at " + d.extent.Text() + ", which has no plate");
            }
        }
    }
    return faults;
}

class HudLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!host_test::DisplayPrefix(&m_prefix, "1400x1400x24"))
            GTEST_SKIP() << "no display and no xvfb-run: the window tests need one";
    }
    struct Result {
        int exitCode = -1;
        std::string err;
        nlohmann::json report;
    };
    // Plays `script` in a window of `size` and reads the report of its last frame.
    Result Run(const std::string& name, const std::string& size, const std::string& script) const {
        const std::string dir = host_test::FreshDataDir("hud-" + name + "-" + size);
        const std::string scriptFile = dir + "/script.txt", png = dir + "/shot.png";
        std::ofstream(scriptFile) << script;
        // A player who rated the game is not asked again: no prompt covers the second flight.
        std::ofstream(dir + "/services-kit-records.json") << R"({"rated": true, "startsSinceShown": 0})";
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string asanOptions =
            std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
        const host_test::RunResult r = host_test::RunCommand(
            "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" + asanOptions + "' " +
                m_prefix + "'" + LIFTOFF_BINARY + "' --data-dir '" + dir + "' --seed 1 --window " + size +
                " --script '" + scriptFile + "' --screenshot '" + png + "'",
            dir);
        Result out{r.exitCode, r.err, {}};
        std::ifstream in(png + ".json");
        if (in) out.report = nlohmann::json::parse(in, nullptr, false);
        return out;
    }
    std::string m_prefix;
};

// 9:16 at two sizes, a tall phone, 3:4 and the narrowest shape that fills the window (0.30).
const char* const kSizes[] = {"540x960", "720x1280", "480x1040", "405x540", "330x1100"};

const char* const kFirstFlight = "frames 30\npress PressArea\nwait 3\nrelease PressArea\nwait 30\n";

struct Moment {
    const char* name;
    std::string script;
};

// Names the moment in the test list instead of dumping its bytes.
void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

const Moment kMoments[] = {
    {"Pad", "frames 30\n"},
    // Through the competitor lines and the height marker, overheating.
    {"Climb", "frames 30\npress PressArea\nwait 3\n"},
    {"Results", kFirstFlight},
    // The second flight climbs past the first one's record line.
    {"Record", std::string(kFirstFlight) + "tap ContinueButton\nframes 30\npress PressArea\nwait 3.35\n"},
};

// One moment a test, so the moments run side by side too; each shape is a process of its own.
class HudLayoutAtMoment : public HudLayoutTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(HudLayoutAtMoment, EveryBoxKeepsToItselfOnEveryShape) {
    const Moment& m = GetParam();
    std::vector<std::future<Result>> runs;
    for (const char* size : kSizes)
        runs.push_back(
            std::async(std::launch::async, [this, &m, size] { return Run(m.name, size, m.script); }));
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string what = std::string(m.name) + " at " + kSizes[i];
        const Result r = runs[i].get();
        EXPECT_EQ(r.exitCode, 0) << what << ": " << r.err;
        ASSERT_TRUE(r.report.is_object() && r.report.contains("entries")) << what;
        const Frame f = Read(r.report);
        EXPECT_GT(f.overlay.size(), 5u) << what << ": the HUD is drawn";
        for (const std::string& fault : Check(f)) ADD_FAILURE() << what << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, HudLayoutAtMoment, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& moment) { return moment.param.name; });

// The checks themselves catch the faults they are there for: a counter drawn over a marker label
// without a plate, boxes that overlap, a label cut off at the edge and one without an outline.
TEST(HudLayoutCheck, CatchesOverlapsCutLabelsAndLabelsWithoutBacking) {
    auto entry = [](const char* kind, const char* path, std::vector<float> rect, bool overlay, bool outline,
                    float alpha = 1.0f) {
        nlohmann::json e = {{"kind", kind}, {"path", path},       {"rect", rect},       {"alpha", alpha},
                            {"text", "49"}, {"overlay", overlay}, {"outline", outline}, {"ink", rect}};
        return e;
    };
    nlohmann::json good = {{"width", 540}, {"height", 960}, {"entries", nlohmann::json::array()}};
    good["entries"].push_back(entry("text", "HeightLine/HeightLabel/Text", {20, 120, 60, 30}, false, true));
    good["entries"].push_back(entry("image", "MainMenu/TopBar/HeightPill", {10, 110, 200, 60}, true, false));
    good["entries"].push_back(
        entry("text", "MainMenu/TopBar/HeightPill/HeightCounter", {20, 115, 100, 50}, true, true));
    good["entries"].push_back(entry("image", "MainMenu/TopBar/MoneyPill", {300, 110, 200, 60}, true, false));
    EXPECT_TRUE(Check(Read(good)).empty());

    nlohmann::json noPlate = good;
    noPlate["entries"].erase(1);
    EXPECT_FALSE(Check(Read(noPlate)).empty()) << "the marker label passes through a bare counter";

    nlohmann::json overlap = good;
    overlap["entries"][3]["rect"] = {150, 110, 200, 60};
    EXPECT_FALSE(Check(Read(overlap)).empty()) << "the money pill overlaps the height pill";

    nlohmann::json cut = good;
    cut["entries"][2]["ink"] = {-10, 115, 100, 50};
    EXPECT_FALSE(Check(Read(cut)).empty()) << "the counter is cut off by the edge";

    nlohmann::json bare = good;
    bare["entries"].push_back(
        entry("text", "FlightHud/PressArea/StartTextNew", {100, 600, 300, 80}, true, false));
    EXPECT_FALSE(Check(Read(bare)).empty()) << "a hint without an outline or a plate";
}

}  // namespace
