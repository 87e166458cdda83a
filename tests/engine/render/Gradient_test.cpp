/*
 * Checks how a gradient turns a time from 0 to 1 into a colour, with colour keys and alpha keys
 * evaluated separately and then combined. The tests cover blended and stepped modes, times outside
 * the range, and key lists that are empty or hold two keys at one time. ExpectColor compares
 * channel by channel and prints the name of the failing case.
 */
#include "engine/render/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

void ExpectColor(Color a, Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-5f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-5f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-5f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-5f) << what;
}

TEST(GradientTest, EvaluatesAtKeysBetweenThemAndClampsOutside) {
    const Color ground{0.2f, 0.6f, 1.0f}, dusk{1.0f, 0.4f, 0.2f}, space{0.0f, 0.0f, 0.1f};
    // Keys given out of order; alpha keys on their own times.
    Gradient g({{space, 1.0f}, {ground, 0.25f}, {dusk, 0.5f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    struct Case {
        float t;
        Color expected;
        const char* what;
    };
    // Alpha runs from 1 at time 0 to 0 at time 1, so it is 1 - t whatever the colour keys do. At
    // 0.375 the colour is half way from 0.25 to 0.5, while alpha is 0.625.
    const Case cases[] = {
        {0.0f, ground.WithAlpha(1.0f), "before the first colour key"},
        {0.25f, ground.WithAlpha(0.75f), "at a key"},
        {0.375f, Lerp(ground, dusk, 0.5f).WithAlpha(0.625f), "half way between keys"},
        {0.5f, dusk.WithAlpha(0.5f), "at the middle key"},
        {0.75f, Lerp(dusk, space, 0.5f).WithAlpha(0.25f), "between the last two"},
        {1.0f, space.WithAlpha(0.0f), "at the end"},
        {-3.0f, ground.WithAlpha(1.0f), "below 0 reads as 0"},
        {7.0f, space.WithAlpha(0.0f), "above 1 reads as 1"},
        {std::numeric_limits<float>::quiet_NaN(), ground.WithAlpha(1.0f), "NaN reads as 0"},
    };
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.expected, c.what);
    EXPECT_FLOAT_EQ(g.colorKeys().front().time, 0.25f) << "keys are kept sorted";
}

TEST(GradientTest, FixedModeStepsAndEmptyOrDefaultGradientsAreWhite) {
    const Color a{1, 0, 0}, b{0, 1, 0};
    // In fixed mode a key's value holds up to and including its own time: 0.3 still gives the
    // first key and 0.31 already the second.
    Gradient g({{a, 0.3f}, {b, 0.6f}}, {{0.5f, 0.3f}, {1.0f, 0.6f}}, GradientMode::Fixed);
    ExpectColor(g.Evaluate(0.1f), a.WithAlpha(0.5f), "before the first key");
    ExpectColor(g.Evaluate(0.3f), a.WithAlpha(0.5f), "at the first key");
    ExpectColor(g.Evaluate(0.31f), b.WithAlpha(1.0f), "the next key's value right after a key");
    ExpectColor(g.Evaluate(0.9f), b.WithAlpha(1.0f), "after the last key");

    ExpectColor(Gradient().Evaluate(0.4f), Color::White(), "default gradient");
    ExpectColor(Gradient({}, {}).Evaluate(0.4f), Color::White(), "no keys");
    // Colour and alpha both blend, so half way from clear to white every channel is 0.5.
    ExpectColor(Gradient::TwoColors(Color::Clear(), Color::White()).Evaluate(0.5f), {0.5f, 0.5f, 0.5f, 0.5f},
                "two colours");
    // Two keys at one time: a jump, never a division by zero.
    Gradient jump({{a, 0.5f}, {b, 0.5f}}, {});
    // Both keys sit at 0.5, so there is no span to blend over and each side takes the colour of
    // its own key.
    ExpectColor(jump.Evaluate(0.49f), a, "below the jump");
    ExpectColor(jump.Evaluate(0.51f), b, "above the jump");
}

}  // namespace
}  // namespace eng
