/*
 * Checks how LanguageNameForLocale turns language and country codes into a language name.
 */
#include "host/sdl/SdlDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlDevice, LocalesMapToTheLanguageNamesTheTextTablesUse) {
    // Upper-case DE still gives German, the country decides between the two zh names, and an
    // unknown or empty language falls back to English.
    struct Case {
        const char* language;
        const char* country;
        const char* name;
    } cases[] = {{"en", "US", "English"},
                 {"de", "", "German"},
                 {"DE", "AT", "German"},
                 {"pt", "BR", "Portuguese"},
                 {"zh", "CN", "ChineseSimplified"},
                 {"zh", "TW", "ChineseTraditional"},
                 {"nb", "NO", "Norwegian"},
                 {"xx", "", "English"},
                 {"", "", "English"}};
    for (const Case& c : cases) EXPECT_EQ(LanguageNameForLocale(c.language, c.country), c.name) << c.language;
}

}  // namespace
