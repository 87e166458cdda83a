// Every window as a German, a Spanish and an English player sees it, on a phone of 9:16, a tall one
// of 9:19.5 and the 3:4 frame of a wide window: one run of the game a language and shape opens the
// windows in turn (the first screen, the special event with day 1 ready and collected, settings,
// both skins panels, offline income, no connection, the world move and the results) and takes a
// screenshot of each. From each screenshot's report:
// - every label's letters lie inside its own box (an outline's width allowed) and inside the frame;
// - no two labels a window draws above its backdrop overlap, nor does anything it draws later
//   cover one of its labels (a close button over a title);
// - nothing of the window lies under the HUD's top rows;
// - an outline is at most a twelfth of its letters' size;
// - in German and Spanish no label shows an English text that the language's own tables do not
//   hold (the Parts' fixed texts and names are the same in every table).
// Without a display the runs go through xvfb-run; without xvfb-run the tests are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "host/HostTestSupport.h"
#include "host/sdl/ReportBox.h"
#include "platform/LocalServicesKit.h"
#include "services/CSVReader.h"
#include "services/LocalText.h"
#include "services/LocalisationKeys.h"

namespace {

using sdl_test::Box;
using sdl_test::BoxOf;

struct Drawn {
    std::string kind, path, text, sprite;
    Box rect, seen;  // seen: the ink of a label or the rect of an image, cut to its mask
    float alpha = 1, outline = 0;
    int fontPixels = 0;
    size_t order = 0;
};

// The windows, each by the path its objects share; the skins panels slide over the menu.
const char* const kWindows[] = {
    "MainMenu/Windows/FinalWindow/",        "MainMenu/Windows/WipeWindow/",
    "MainMenu/Windows/MiningWindow/",       "MainMenu/Windows/DailyRewardWindow/",
    "MainMenu/Windows/SettingWindow/",      "MainMenu/Windows/NoConnectionWindow/",
    "MainMenu/StartMenu/RocketSkinsPanel/", "MainMenu/StartMenu/PlanetSkinsPanel/"};
// The HUD's top rows, which stay on top of every window.
const char* const kHudRows[] = {"FlightHud/Bars", "MainMenu/TopBar/"};

bool Starts(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

struct Picture {
    Box frame;
    std::vector<Drawn> drawn;  // shown UI entries, in drawing order
};

Picture Read(const nlohmann::json& report) {
    Picture p;
    p.frame = BoxOf(report["frame"]);
    size_t order = 0;
    for (const auto& e : report["entries"]) {
        ++order;
        Drawn d;
        d.kind = e["kind"];
        if ((d.kind != "image" && d.kind != "text") || !e.value("overlay", false)) continue;
        d.alpha = e["alpha"];
        if (d.alpha < 0.1f) continue;
        d.path = e["path"];
        d.sprite = e.value("sprite", "");
        d.rect = BoxOf(e["rect"]);
        d.order = order;
        if (d.kind == "text") {
            d.text = e["text"];
            if (d.text.find_first_not_of(" \n") == std::string::npos) continue;
            d.seen = BoxOf(e["ink"]);
            d.outline = e.value("outlinePixels", 0.0f);
            d.fontPixels = e.value("fontPixels", 0);
        } else {
            d.seen = d.rect;
        }
        if (e.contains("clip")) d.seen = d.seen.Intersect(BoxOf(e["clip"]));
        if (d.seen.Empty()) continue;
        p.drawn.push_back(d);
    }
    return p;
}

std::string WindowOf(const std::string& path) {
    for (const char* w : kWindows)
        if (Starts(path, w)) return w;
    return {};
}

bool InHud(const std::string& path) {
    for (const char* h : kHudRows)
        if (Starts(path, h)) return true;
    return false;
}

// Everything wrong with one picture, one line each. `window` is the path of the window shown, or
// empty for the first screen (where every label of the menu and the HUD is checked).
std::vector<std::string> Check(const Picture& p, const std::string& window) {
    std::vector<std::string> faults;
    const float screen = p.frame.w * p.frame.h;
    auto ours = [&](const Drawn& d) {
        return window.empty() ? WindowOf(d.path).empty() : Starts(d.path, window);
    };
    auto name = [](const Drawn& d) { return "'" + d.text + "' (" + d.path + ")"; };
    std::vector<const Drawn*> labels, images, hud;
    for (const Drawn& d : p.drawn) {
        if (InHud(d.path)) {
            hud.push_back(&d);
            if (!window.empty()) continue;
        }
        if (!ours(d)) continue;
        // A backdrop that dims the whole screen behind a window is not part of its layout.
        if (d.kind == "image" && d.rect.w * d.rect.h > 0.8f * screen) continue;
        (d.kind == "text" ? labels : images).push_back(&d);
    }
    if (!window.empty() && labels.empty()) faults.push_back("the window " + window + " shows no label");

    for (const Drawn* l : labels) {
        if (!l->rect.Contains(l->seen, l->outline + 1.5f))
            faults.push_back(name(*l) + " runs out of its box " + l->rect.Text() + " at " + l->seen.Text());
        if (!p.frame.Contains(l->seen, 1.0f))
            faults.push_back(name(*l) + " is cut off by the frame at " + l->seen.Text());
        if (l->outline > l->fontPixels / 12.0f + 0.01f)
            faults.push_back(name(*l) + " has an outline of " + std::to_string(l->outline) +
                             " px on letters of " + std::to_string(l->fontPixels) + " px");
    }
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (labels[i]->seen.Overlaps(labels[j]->seen))
                faults.push_back(name(*labels[i]) + " " + labels[i]->seen.Text() + " touches " +
                                 name(*labels[j]) + " " + labels[j]->seen.Text());
    for (const Drawn* l : labels)
        for (const Drawn* im : images) {
            const bool onTop = im->order > l->order && im->alpha >= 0.5f;
            const bool ancestor = Starts(l->path, im->path + "/");
            if (onTop && !ancestor && im->seen.Overlaps(l->seen))
                faults.push_back(name(*l) + " " + l->seen.Text() + " is covered by '" + im->path + "' " +
                                 im->seen.Text());
        }
    if (!window.empty()) {
        for (const std::vector<const Drawn*>* group : {&labels, &images})
            for (const Drawn* d : *group) {
                if (d->kind == "image" && !p.frame.Contains(d->seen, 1.0f))
                    faults.push_back("'" + d->path + "' is cut off by the frame at " + d->seen.Text());
                for (const Drawn* h : hud)
                    if (h->seen.Overlaps(d->seen)) {
                        faults.push_back("'" + d->path + "' " + d->seen.Text() + " lies under the HUD's '" +
                                         h->path + "' " + h->seen.Text());
                        break;
                    }
            }
    } else {
        for (const Drawn* l : labels)
            if (!InHud(l->path))
                for (const Drawn* h : hud)
                    if (h->kind == "image" && h->seen.Overlaps(l->seen)) {
                        faults.push_back(name(*l) + " lies under the HUD's '" + h->path + "'");
                        break;
                    }
    }
    return faults;
}

// The texts of the English tables that a language's own tables do not hold: a label showing one is
// still English.
std::set<std::string> EnglishOnly(const std::string& language) {
    auto game = [](const std::string& name) {
        std::set<std::string> texts;
        const auto text = eng::Resources::LoadText(LocalText::LocalizationPath + name);
        if (text)
            for (auto& [key, value] : LocalText::BuildTable(CSVReader::SplitCsvGrid(*text))) {
                std::string v = value;
                for (size_t at; (at = v.find("\\n")) != std::string::npos;) v.replace(at, 2, "\n");
                texts.insert(v);
            }
        return texts;
    };
    auto kit = [](const std::string& name) {
        std::set<std::string> texts;
        LocalServicesKit k;
        k.LoadTexts(LocalServicesKit::TextsPathFor(name));
        for (const char* key : LocalisationKeys::All) texts.insert(k.TextForKey(key));
        return texts;
    };
    std::set<std::string> english = game("English"), own = game(language);
    english.merge(kit("English"));
    own.merge(kit(language));
    std::set<std::string> only;
    for (const std::string& t : english)
        if (!own.count(t)) only.insert(t);
    return only;
}

struct Shot {
    const char* name;
    const char* window;  // empty: the first screen
};
const Shot kShots[] = {{"first", ""},
                       {"event-ready", "MainMenu/Windows/DailyRewardWindow/"},
                       {"event-collected", "MainMenu/Windows/DailyRewardWindow/"},
                       {"settings", "MainMenu/Windows/SettingWindow/"},
                       {"rockets", "MainMenu/StartMenu/RocketSkinsPanel/"},
                       {"worlds", "MainMenu/StartMenu/PlanetSkinsPanel/"},
                       {"offline", "MainMenu/Windows/MiningWindow/"},
                       {"noconnection", "MainMenu/Windows/NoConnectionWindow/"},
                       {"worldmove", "MainMenu/Windows/WipeWindow/"},
                       {"results", "MainMenu/Windows/FinalWindow/"}};

// Opens the windows in turn, a screenshot of each: the first flight reaches the next planet at
// once (its opening height is 0), so it ends in the world move, and declining it opens the results.
std::string ScriptFor(const std::string& dir) {
    auto shot = [&](const char* name) { return "screenshot " + dir + "/" + name + ".png\n"; };
    std::string s = "frames 30\n" + shot("first");
    s += "tap DailyRewardButton\nwait 1\n" + shot("event-ready");
    s += "tap DailyCollect1\nwait 1\n" + shot("event-collected");
    s += "tap DailyRewardClose\nwait 1\ntap SettingsButton\nwait 1\n" + shot("settings");
    s += "tap SettingsClose\nwait 1\ntap RocketSkinsButton\nwait 1\n" + shot("rockets");
    s += "tap SkinsCloseButton\nwait 1\ntap PlanetSkinsButton\nwait 1\n" + shot("worlds");
    s += "tap SkinsCloseButton\nwait 1\npause\nclock +3600\nresume\nwait 2\n" + shot("offline");
    s += "online 0\nwait 2\ntap MiningDoubleButton\nwait 1\n" + shot("noconnection");
    s += "tap NoConnectionClose\nwait 1\nonline 1\ntap MiningCollectButton\nwait 1\n";
    s += "press PressArea\nwait 3\nrelease PressArea\nwait 30\n" + shot("worldmove");
    s += "tap WipeCancelButton\nwait 2\n" + shot("results");
    return s;
}

struct Played {
    int exitCode = -1;
    std::string err;
    std::vector<nlohmann::json> reports;  // by kShots, null where none was written
};

class WindowLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!host_test::DisplayPrefix(&m_prefix, "1400x1400x24"))
            GTEST_SKIP() << "no display and no xvfb-run: the window tests need one";
    }
    Played Play(const std::string& locale, const std::string& size) const {
        const std::string dir = host_test::FreshDataDir("layout-" + locale + "-" + size);
        const std::string scriptFile = dir + "/script.txt";
        std::ofstream(scriptFile) << ScriptFor(dir);
        std::ofstream(dir + "/remote-settings.json")
            << R"({"customiseSettings": {"worldSettings": {"HeightOpenPlanet_2": 0}}})";
        // A player who rated the game is not asked again: no prompt covers the results.
        std::ofstream(dir + "/services-kit-records.json") << R"({"rated": true, "startsSinceShown": 0})";
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string asanOptions =
            std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
        const host_test::RunResult r = host_test::RunCommand(
            "LC_ALL= LC_MESSAGES= LANG=" + locale +
                " SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" + asanOptions + "' " +
                m_prefix + "'" + LIFTOFF_BINARY + "' --data-dir '" + dir + "' --seed 1 --window " + size +
                " --script '" + scriptFile + "'",
            dir);
        Played out{r.exitCode, r.err, {}};
        for (const Shot& s : kShots) {
            std::ifstream in(dir + "/" + s.name + ".png.json");
            out.reports.push_back(in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json());
        }
        return out;
    }
    std::string m_prefix;
};

// 9:16, a tall phone (9:19.5) and the 3:4 frame of a wide window.
const char* const kSizes[] = {"540x960", "480x1040", "960x540"};

TEST_P(WindowLayoutTest, EveryWindowKeepsItsTextsInsideTheirBoxesOnEveryShape) {
    const std::string locale = GetParam();
    const std::string language = Starts(locale, "de")   ? "German"
                                 : Starts(locale, "es") ? "Spanish"
                                                        : "English";
    const std::set<std::string> english =
        language == "English" ? std::set<std::string>{} : EnglishOnly(language);
    std::vector<std::future<Played>> runs;
    for (const char* size : kSizes)
        runs.push_back(std::async(std::launch::async, [this, &locale, size] { return Play(locale, size); }));
    for (size_t i = 0; i < runs.size(); ++i) {
        const Played r = runs[i].get();
        EXPECT_EQ(r.exitCode, 0) << locale << " at " << kSizes[i] << ": " << r.err;
        for (size_t s = 0; s < std::size(kShots); ++s) {
            const std::string what = language + " at " + kSizes[i] + ", " + kShots[s].name;
            const nlohmann::json& report = r.reports[s];
            if (!report.is_object() || !report.contains("entries")) {
                ADD_FAILURE() << what << ": no screenshot";
                continue;
            }
            const Picture p = Read(report);
            for (const std::string& fault : Check(p, kShots[s].window))
                ADD_FAILURE() << what << ": " << fault;
            for (const Drawn& d : p.drawn)
                if (d.kind == "text" && english.count(d.text))
                    ADD_FAILURE() << what << ": '" << d.text << "' (" << d.path << ") is still English";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLayoutTest,
                         ::testing::Values("en_US.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param).substr(0, 2);
                         });

// The checks catch what they are there for: a label out of its box and out of the frame, two labels
// touching, a close button over a title, a window under the HUD and an outline too wide.
TEST(WindowLayoutCheck, CatchesEachFault) {
    auto entry = [](const char* kind, const std::string& path, Box rect, Box ink, float outline = 0) {
        return nlohmann::json{{"kind", kind},
                              {"path", path},
                              {"rect", {rect.x, rect.y, rect.w, rect.h}},
                              {"ink", {ink.x, ink.y, ink.w, ink.h}},
                              {"alpha", 1.0f},
                              {"text", "TEXT"},
                              {"sprite", ""},
                              {"overlay", true},
                              {"fontPixels", 36},
                              {"outlinePixels", outline}};
    };
    const std::string w = "MainMenu/Windows/DailyRewardWindow/";
    nlohmann::json good = {{"frame", {0, 0, 540, 960}}, {"entries", nlohmann::json::array()}};
    auto& e = good["entries"];
    e.push_back(entry("image", "MainMenu/TopBar/MoneyPill", {10, 60, 520, 60}, {10, 60, 520, 60}));
    e.push_back(entry("image", w + "Body", {20, 200, 500, 700}, {20, 200, 500, 700}));
    e.push_back(entry("text", w + "Body/Title", {60, 220, 380, 60}, {80, 230, 300, 40}, 2));
    e.push_back(entry("image", w + "Body/DailyRewardClose", {450, 210, 60, 60}, {450, 210, 60, 60}));
    e.push_back(entry("text", w + "Body/Day1/Reward", {60, 400, 200, 50}, {70, 405, 180, 40}));
    e.push_back(entry("text", w + "Body/Day1/Completed", {300, 400, 200, 50}, {310, 405, 180, 40}));
    ASSERT_TRUE(Check(Read(good), w).empty());

    auto faulty = [&](int index, const char* field, Box b) {
        nlohmann::json bad = good;
        bad["entries"][index][field] = {b.x, b.y, b.w, b.h};
        return !Check(Read(bad), w).empty();
    };
    EXPECT_TRUE(faulty(2, "ink", {50, 230, 300, 40})) << "the title runs out of its box";
    EXPECT_TRUE(faulty(4, "ink", {70, 405, 250, 40})) << "the prize runs into the stage text";
    EXPECT_TRUE(faulty(2, "ink", {100, 230, 360, 40})) << "the title runs under the close button";
    EXPECT_TRUE(faulty(1, "rect", {20, 100, 500, 700})) << "the window's top lies under the HUD";
    EXPECT_TRUE(faulty(5, "ink", {310, 405, 240, 40})) << "a label is cut off by the frame";
    nlohmann::json thick = good;
    thick["entries"][2]["outlinePixels"] = 4;
    EXPECT_FALSE(Check(Read(thick), w).empty()) << "an outline wider than a twelfth of the letters";
}

}  // namespace
