// The game's text tables (cell grammar, table build, lookups, language choice), the kit's labels
// and the kit's tables per language.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/StoreKeys.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Store.h"
#include "engine/ui/Text.h"
#include "services/CSVReader.h"
#include "services/LocalText.h"
#include "services/LocalisationKeys.h"
#include "services/LocalizedLabel.h"
#include "services/TextLocal.h"
#include "support/GameTestSupport.h"

namespace {

using Cells = std::vector<std::string>;

// The cells of every line of a grid, with the cells a line does not fill left out.
std::vector<Cells> Lines(const CSVReader::Grid& grid) {
    // A grid is indexed by column first, then by line, and its columns are equally long, so the
    // first column's size is the number of lines. An empty grid has no column to ask and gives no
    // lines.
    std::vector<Cells> lines(grid.empty() ? 0 : grid[0].size());
    // Going through the columns in the outer loop appends each line's cells from left to right. A
    // null cell is skipped, while a cell holding an empty string is kept.
    for (const auto& column : grid)
        for (size_t l = 0; l < column.size(); ++l)
            if (column[l]) lines[l].push_back(*column[l]);
    return lines;
}

// Each case is one line of text with the cells it must give. The cases pin down where a cell is
// empty, where it is absent, and how quotes that do not pair up are read.
TEST(CSVReaderTest, CellGrammar) {
    struct Case {
        const char* line;
        Cells cells;
    } cases[] = {
        {"k;\"\";", {"k", "\""}},                       // two quotes alone: one quote
        {"a;b;", {"a", "b"}},                           // no trailing empty cell
        {";a", {"", "a"}},                              // a leading semicolon: an empty cell first
        {"a;;b", {"a", "", "b"}},                       // an empty cell between two semicolons
        {"a;b\r", {"a", "b", ""}},                      // a carriage return: one more, empty, cell
        {"\"x;y\";z", {"x;y", "z"}},                    // a quoted semicolon is text
        {"\"say \"\"hi\"\"\";z", {"say \"hi\"", "z"}},  // doubled quotes inside quotes
        {"a\"\"b;c", {"a\"b", "c"}},                    // doubled quotes outside quotes collapse too
        {"\"a\"\";b", {"a", "\"", "b"}},                // an unclosed quote closes at the pair
        {"\"open;b", {"\"open", "b"}},                  // no closing quote: plain text to the semicolon
        {"", {}},
    };
    for (const Case& c : cases) {
        const CSVReader::Grid grid = CSVReader::SplitCsvGrid(c.line);
        const std::vector<Cells> lines = Lines(grid);
        // One line of text gives two grid lines, itself and the extra one. Empty text gives no
        // columns at all, so there are no lines either.
        ASSERT_EQ(lines.size(), c.cells.empty() ? 0u : 2u) << c.line;
        // For the empty text lines[0] would be out of range.
        if (!c.cells.empty()) {
            EXPECT_EQ(lines[0], c.cells) << c.line;
            EXPECT_TRUE(lines[1].empty()) << "the extra last line stays empty: " << c.line;
        }
    }
}

TEST(CSVReaderTest, GridIsColumnsByLinesPlusOneWithUnfilledCellsNull) {
    // The text splits into "h1;h2;h3", "k;v" and the empty rest after the last line feed. That
    // makes three lines, and four with the extra one; the width is that of the widest line, 3.
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("h1;h2;h3\nk;v\n");
    ASSERT_EQ(grid.size(), 3u);
    for (const auto& column : grid) ASSERT_EQ(column.size(), 4u) << "three lines and the extra one";
    EXPECT_EQ(grid[0][1], "k");
    EXPECT_EQ(grid[1][1], "v");
    // The second line has only two cells, so its third is null and not an empty string. Code that
    // reads a grid has to check has_value before using a cell.
    EXPECT_FALSE(grid[2][1].has_value());
    EXPECT_FALSE(grid[0][2].has_value()) << "the empty line after the last line feed has no cells";
    EXPECT_FALSE(grid[0][3].has_value());
}

TEST(LocalTextTableTest, BuildSkipsHeaderAndEmptyKeysTakesFirstTextAndLogsDuplicates) {
    eng::LogCapture log;
    // The lines cover, in order: the header, a plain entry, a text without a key, an empty line, a
    // text after empty cells, a carriage return, two texts in one line, and a repeated key.
    const auto table =
        LocalText::BuildTable(CSVReader::SplitCsvGrid("Key;Text\n"
                                                      "HEADER_ONLY_IN_LINE_0;x\n"
                                                      ";orphan\n"
                                                      "\n"
                                                      "LATE;;;late text\n"
                                                      "CR;value\r\n"
                                                      "TWO;first;second\n"
                                                      "TWO;again\n"));
    EXPECT_EQ(table.count("Key"), 0u) << "the header line is skipped";
    // The search for a text goes on past empty cells, so the text in the fourth column is found.
    EXPECT_EQ(table.at("LATE"), "late text");
    EXPECT_EQ(table.at("CR"), "value") << "the carriage return's cell is empty and adds nothing";
    EXPECT_EQ(table.at("TWO"), "first");
    // The four are HEADER_ONLY_IN_LINE_0, LATE, CR and TWO.
    EXPECT_EQ(table.size(), 4u) << "no entry for the empty key or the empty line";
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2u) << "the second text and the second line of TWO";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Key TWO already exist"));
}

TEST(LocalTextTableTest, BuildOfAnEmptyOrOneColumnGridIsEmpty) {
    EXPECT_TRUE(LocalText::BuildTable(CSVReader::SplitCsvGrid("")).empty());
    // A key without any text cell gets no entry, so a lookup treats it as missing and not as an
    // empty text.
    EXPECT_TRUE(LocalText::BuildTable(CSVReader::SplitCsvGrid("Key\nA\nB\n")).empty());
}

TEST(TextLocalTest, ReplaceStripsTheDoublingMark) {
    EXPECT_EQ(TextLocal::StripDoubling("Get reward x2"), "Get reward");
    // The mark at the end takes the space before it along, while the mark at the start leaves the
    // space after it.
    EXPECT_EQ(TextLocal::StripDoubling("x2 Bonus x2"), " Bonus");
    // A 2 goes even without an x in front: "12" becomes "1" and "22" disappears, with the space
    // before it kept. A text with other numbers in it is therefore damaged by the stripping.
    EXPECT_EQ(TextLocal::StripDoubling("Level 12 of 22"), "Level 1 of ");
}

// Tables of our own in a temporary resource folder, a device language and a scene to put
// labels in.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness_.Start({}));
        // LocalText keeps static state between tests. The reset makes the first Single() of each
        // test choose a language and read the tables again.
        LocalText::ResetForTests();
        // The process id and the fixture's address keep the folders of tests running at the same
        // time apart.
        root_ = std::filesystem::temp_directory_path() / ("liftoff-l10n-" + std::to_string(getpid()) + "-" +
                                                          std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(root_ / "Localization");
        // The doubled backslash writes a backslash and an n into the file, not a line feed. MULTI
        // and ONLY_EN are left out of the German table so that tests can see whether texts are
        // mixed.
        Write("English", "Key;Text\nHELLO;Hello\nMULTI;one\\ntwo\nONLY_EN;English only\n");
        Write("German", "Key;Text\nHELLO;Hallo\n");
        eng::Resources::SetRoot(root_);
        // The scene builds nothing, so the labels a test creates are the only ones in it.
        eng::SceneManager::Register("L10nTest", [] {});
        ASSERT_TRUE(eng::Engine::LoadFirstScene("L10nTest"));
    }
    void TearDown() override {
        harness_.Stop();
        // The resource root is shared by the whole program. Without this line later tests, such as
        // the one on the shipped tables, would look in a folder that is deleted just below.
        eng::Resources::SetRoot(LIFTOFF_ASSET_DIR);
        LocalText::ResetForTests();
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& language, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it. Binary mode keeps the line endings exactly as given.
        std::ofstream(root_ / "Localization" / (language + ".csv"), std::ios::binary) << text;
    }
    game::test::GameHarness harness_;
    std::filesystem::path root_;
};

TEST_F(LocalisationTest, TheDeviceLanguageWinsOverTheStoredOne) {
    // The language must be set before the first Single(), which picks the table.
    harness_.device->SetSystemLanguage("German");
    eng::Store::SetString(StoreKeys::Localization, "English");
    LocalText* text = LocalText::Single();
    EXPECT_EQ(LocalText::Localization(), "German");
    EXPECT_EQ(text->GetTextByKey("HELLO"), "Hallo");
    EXPECT_EQ(text->GetTextByKey("ONLY_EN"), "[ERROR KEY ONLY_EN]") << "a table is whole; no mixing";
    // The choice is written back over the stored "English", so the store follows the device.
    EXPECT_EQ(eng::Store::GetString(StoreKeys::Localization), "German");
    EXPECT_TRUE(text->gameObject()->IsPersistent());
}

TEST_F(LocalisationTest, ALanguageWithoutATableFallsBackToEnglish) {
    harness_.device->SetSystemLanguage("French");
    LocalText* text = LocalText::Single();
    EXPECT_EQ(LocalText::Localization(), "English");
    EXPECT_EQ(text->GetTextByKey("HELLO"), "Hello");
    // The language in use and the stored name differ here: "English" is read while "French" stays
    // in the store.
    EXPECT_EQ(eng::Store::GetString(StoreKeys::Localization), "French") << "the given name is stored";
    // Switching later, to a name that could reach outside the folder, reads English too.
    LocalText::Localization("../German");
    EXPECT_EQ(LocalText::Localization(), "English");
    EXPECT_EQ(text->GetTextByKey("HELLO"), "Hello");
}

TEST_F(LocalisationTest, LookupsOfEmptyAndMissingKeysAndLineBreaks) {
    LocalText* text = LocalText::Single();
    EXPECT_EQ(text->GetTextByKey(""), "[EMPTY]");
    EXPECT_EQ(text->GetTextByKey("NOPE"), "[ERROR KEY NOPE]");
    // The lookup turns the two characters backslash and n from the file into a real line feed.
    EXPECT_EQ(text->GetTextByKey("MULTI"), "one\ntwo");
}

TEST_F(LocalisationTest, WithoutAnyTableEveryKeyAnswersItsErrorText) {
    // Removed before the first Single(), so both the device's language and the English fallback
    // find nothing to read.
    std::filesystem::remove_all(root_ / "Localization");
    LocalText* text = LocalText::Single();
    EXPECT_FALSE(text->HasTable());
    EXPECT_EQ(text->GetTextByKey("HELLO"), "[ERROR KEY HELLO]");
}

TEST_F(LocalisationTest, LabelsTakeTheirTextsFromTheTablesAndTheKit) {
    harness_.device->SetSystemLanguage("German");
    eng::LogCapture log;
    // Every label starts with the text "scene", so a label that was left alone can be told from
    // one that was changed. The Text is added first because the localising component works on it.
    auto label = [](const char* name, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        o->AddComponent<eng::ui::Text>([](eng::ui::Text& t) { t.SetText("scene"); });
        return o;
    };
    eng::GameObject* game = label("Game");
    game->AddComponent<LocalizedLabel>([](LocalizedLabel& l) { l.Key = "HELLO"; });
    eng::GameObject* kit = label("Kit");
    kit->AddComponent<TextLocal>([](TextLocal& t) { t.KeyString = LocalisationKeys::GameOver_Title; });
    eng::GameObject* none = label("None");
    none->AddComponent<TextLocal>([](TextLocal& t) { t.KeyString = "none"; });
    // This label gets a parent because the warning for a missing key names the parent, "Panel",
    // and not the label itself.
    eng::GameObject* empty = label("Empty", eng::GameObject::Create("Panel"));
    empty->AddComponent<TextLocal>();
    // The components set their texts when the scene runs, so one frame has to pass before the
    // texts are read.
    harness_.Frames(1);
    EXPECT_EQ(game->GetComponent<eng::ui::Text>()->text(), "Hallo");
    // This text is in neither of the fixture's tables: TextLocal asks the kit, while
    // LocalizedLabel asks the game's table.
    EXPECT_EQ(kit->GetComponent<eng::ui::Text>()->text(), "Überhitzt!");
    // The key "none" and a key that was never set both keep the text from the scene.
    EXPECT_EQ(none->GetComponent<eng::ui::Text>()->text(), "scene");
    EXPECT_EQ(empty->GetComponent<eng::ui::Text>()->text(), "scene");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "---- No Keys: Panel"));
}

TEST_F(LocalisationTest, TheKitFollowsTheDeviceLanguageWithEnglishForMissingKeys) {
    ServicesKit& kit = ServicesKit::Get();
    EXPECT_EQ(kit.TextForKey(LocalisationKeys::PopUpSettings_Title), "Settings");
    harness_.device->SetSystemLanguage("Spanish");
    // No reload is asked for: the kit notices the changed device language at the lookup.
    EXPECT_EQ(kit.TextForKey(LocalisationKeys::PopUpSettings_Title), "Ajustes");
    harness_.kit->LoadTextsFromString("Generic.GameName = Liftoff\n", "test");
    // The loaded table has one entry and replaces the Spanish one as a whole, so the title's key
    // finds nothing and comes back as its own answer.
    EXPECT_EQ(kit.TextForKey(LocalisationKeys::PopUpSettings_Title), "PopUpSettings.Title")
        << "a table loaded by hand stays";
}

// Every kit table holds exactly the keys the constants list; every game table the English keys.
TEST(LocalisationTablesTest, ShippedTablesHoldTheSameKeys) {
    const std::set<std::string> listed(LocalisationKeys::All.begin(), LocalisationKeys::All.end());
    for (const char* language : {"English", "German", "Spanish"}) {
        // A new kit for each language, so that the count below belongs to one table alone.
        LocalServicesKit kit;
        eng::LogCapture log;
        ASSERT_TRUE(kit.LoadTexts(LocalServicesKit::TextsPathFor(language))) << language;
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u) << language;
        // The count and the loop below work together: if every listed key is found and the numbers
        // agree, the table holds no extra key.
        EXPECT_EQ(kit.TextCount(), listed.size()) << language;
        // A missing key is answered with the key itself, so a different answer proves that the
        // entry exists.
        for (const std::string& key : listed) EXPECT_NE(kit.TextForKey(key), key) << language << " " << key;
    }
    std::set<std::string> english;
    for (const char* language : {"English", "German", "Spanish"}) {
        const auto text = eng::Resources::LoadText(LocalText::LocalizationPath + language);
        ASSERT_TRUE(text) << language;
        eng::LogCapture log;
        std::set<std::string> keys;
        for (const auto& [key, value] : LocalText::BuildTable(CSVReader::SplitCsvGrid(*text)))
            keys.insert(key);
        // BuildTable logs an error for a repeated key or a second text in a line, so a count of
        // zero rules out both.
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u) << language;
        // The first language becomes the standard for the rest, so English has to stay first in
        // the list.
        if (english.empty()) english = keys;
        EXPECT_EQ(keys, english) << language;
    }
}

}  // namespace

namespace {

TEST(LocaleLanguageTest, PosixLocaleNamesGiveTheLanguageName) {
    const struct {
        const char* locale;
        const char* name;
    } cases[] = {{"de_DE.UTF-8", "German"},
                 {"es", "Spanish"},
                 {"es_MX@euro", "Spanish"},
                 {"C.UTF-8", "English"},
                 {"POSIX", "English"},
                 {"", "English"},
                 {"zh_TW.UTF-8", "ChineseTraditional"},
                 {"xx_YY", "English"}};
    // Encoding and modifier are ignored, and the region too for Spanish, while zh_TW gives a name
    // of its own. An unknown or empty locale gives English.
    for (const auto& c : cases) EXPECT_EQ(LanguageNameForPosixLocale(c.locale), c.name) << c.locale;
}

}  // namespace
