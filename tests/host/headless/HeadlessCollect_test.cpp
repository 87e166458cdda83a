// A flight steered through its collect phase the way a script outside the game drives it: the
// finger sweeps from side to side while the rocket falls, the state line counts the coins, and
// the results show and credit them.
#include <cmath>
#include <string>

#include "host/HostTestSupport.h"

namespace host_test {
namespace {

TEST(HeadlessCollect, ASteeredDescentCatchesCoinsThatTheResultsCredit) {
    std::string script = "frames 10\npress PressArea\nwait 1.5\nrelease PressArea\nwait 3.6\n";
    script += "press 540 700\nframes 2\n";
    // Two full sweeps a second and a bit, between 15 % and 85 % of the width and past them.
    for (int i = 0; i < 240; ++i) {
        const int x = static_cast<int>(std::lround(540.0 + 400.0 * std::sin(2.0 * M_PI * i / 40.0)));
        script += "move " + std::to_string(x) + " 700\nframes 2\n";
    }
    script += "release 540 700\nwait 2\nstate\nwait 1\ntap ContinueButton\nframes 3\nstate\n";
    auto r = RunHeadless(FreshDataDir("collect"), script, {"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u) << r.out;

    const auto& results = r.states[0];
    ASSERT_EQ(results["windows"], nlohmann::json::array({"FinalWindow"})) << results.dump();
    const int caught = results["collect"]["caught"];
    EXPECT_GT(caught, 0);
    EXPECT_LE(caught, results["collect"]["spawned"].get<int>());
    EXPECT_EQ(results["coins"], 16 * caught) << "16 a coin at level 0 in the first world";
    EXPECT_FALSE(results["offers"]["extraFuel"].get<bool>());
    EXPECT_FALSE(results["offers"]["finalExplosion"].get<bool>());
    const int64_t shown = results["results"]["shown"];
    const int64_t bonus = results["results"]["bonus"];
    EXPECT_GT(shown, results["coins"].get<int64_t>()) << "the height's money and the coins";

    const auto& after = r.states[1];
    EXPECT_EQ(after["money"].get<int64_t>(), (shown + bonus) * 2);
    EXPECT_EQ(after["collect"]["caught"], 0) << "a new flight";
}

// The pickup's button sits on a world-space canvas that falls with it; a script taps it by name.
TEST(HeadlessCollect, AScriptTapsTheFallingPickupAndAFinishedVideoRefills) {
    auto r = RunHeadless(FreshDataDir("pickup"),
                         "frames 10\npress PressArea\nframes 140\nstate\nrelease PressArea\nframes 1\n"
                         "video finished\ntap ExtraFuelButton\nframes 5\nstate\n",
                         {"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u) << r.out;
    ASSERT_TRUE(r.states[0]["offers"]["extraFuel"].get<bool>()) << r.states[0].dump();
    const float before = r.states[0]["rocket"]["fuel"];
    const float tank = r.states[0]["rocket"]["totalFuel"];
    const auto& after = r.states[1];
    EXPECT_FALSE(after["offers"]["extraFuel"].get<bool>()) << "taken";
    EXPECT_FALSE(after["rocket"]["flags"]["isPause"].get<bool>());
    EXPECT_NEAR(after["rocket"]["fuel"].get<float>(), before + tank * 0.25f, 0.6f)
        << "a quarter of the tank, a tick burnt";
}

}  // namespace
}  // namespace host_test
