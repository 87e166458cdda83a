/*
 * Checks that rich text splits into styled runs, and that stripping removes just the tags the
 * parser accepts.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "engine/MathTypes.h"

namespace eng::test {
namespace {

TEST(RichTextTest, TagsNestInOrderAndAnythingElseIsShownAsWritten) {
    struct Case {
        const char* text;
        const char* plain;
        size_t runs;
    };
    // A run is a stretch of one style, so nested tags around the same text give one run and the
    // unstyled space between two tags counts as its own. A malformed or unclosed tag stays in the
    // text.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"a<b>bold</b>c", "aboldc", 3},
        {"<color=#FF000080>red</color> <size=40>big</size>", "red big", 3},
        {"<b><i>both</i></b>", "both", 1},
        {"<b>never closed", "<b>never closed", 1},
        {"<u>unknown</u>", "<u>unknown</u>", 1},
        {"<color=#12>bad</color>", "<color=#12>bad</color>", 1},
        {"2 < 3 > 1", "2 < 3 > 1", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::RichText::Strip(c.text), c.plain) << c.text;
        EXPECT_EQ(ui::RichText::Parse(c.text).size(), c.runs) << c.text;
    }
    const auto runs = ui::RichText::Parse("<color=#FF000080>red</color> <size=40>big</size>");
    EXPECT_TRUE(runs[0].hasColor);
    // The last hex pair is alpha: 80 is 128 of 255.
    EXPECT_EQ(runs[0].color, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(runs[2].size, 40);
    EXPECT_TRUE(ui::RichText::Parse("<b><i>x</i></b>")[0].italic);
}

}  // namespace
}  // namespace eng::test
