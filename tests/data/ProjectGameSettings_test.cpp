/*
 * Checks the settings document as a tree of records that describe their own fields: the defaults,
 * the server key declared for each name, and how JSON text overwrites the values. The helpers walk
 * the tree through Members and DeclaredFields and turn a document into a map from dotted path to
 * text, so that comparing it with a new document shows which fields a text touched. Text that
 * parses is accepted even if it changes nothing, and a member of the wrong type leaves its field
 * alone. Malformed text is refused as a whole.
 */
#include "data/ProjectGameSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "data/OutsideParameters.h"
#include "engine/Log.h"
#include "platform/LocalServicesKit.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;

// Every leaf field of the document by path ("gameplaySettings.Ftue.SlowStrength"), as text.
void Flatten(KitServerObject& record, const std::string& path, std::map<std::string, std::string>& out) {
    for (const KitField& f : record.DeclaredFields()) {
        const std::string p = path + "." + std::string(f.fieldName);
        // The target pointer is untyped, so each cast relies on the type tag being right for its
        // field. A record adds no entry of its own, only those of the fields below it.
        switch (f.type) {
            case KitField::Type::Int:
                out[p] = std::to_string(*static_cast<int32_t*>(f.target));
                break;
            case KitField::Type::Float:
                // The text has six decimals, so expected floats are written with to_string too,
                // and a difference beyond the sixth decimal does not show.
                out[p] = std::to_string(*static_cast<float*>(f.target));
                break;
            case KitField::Type::Bool:
                out[p] = *static_cast<bool*>(f.target) ? "true" : "false";
                break;
            case KitField::Type::Record:
                Flatten(*static_cast<KitServerObject*>(f.target), p, out);
                break;
        }
    }
}
std::map<std::string, std::string> Flatten(ProjectGameSettings& doc) {
    std::map<std::string, std::string> out;
    // The member name is the root of the path, which is why it is passed without a leading dot.
    for (const auto& m : doc.Members()) Flatten(*m.record, std::string(m.fieldName), out);
    return out;
}
// The fields that differ from a new document.
std::map<std::string, std::string> Changed(ProjectGameSettings& doc) {
    // The baseline is a newly built document rather than a list of values, so a changed default
    // needs no edit here.
    ProjectGameSettings fresh;
    auto base = Flatten(fresh);
    std::map<std::string, std::string> diff;
    for (const auto& [path, value] : Flatten(doc))
        if (base.at(path) != value) diff[path] = value;
    return diff;
}
// The server key declared for a field path.
std::string ServerKey(ProjectGameSettings& doc, const std::string& path) {
    // Follows the path one name at a time. For "gameplaySettings.Ftue.SlowStrength" the member
    // name is cut off first, then Ftue is entered as a record, and then SlowStrength is all that
    // is left, so its key is returned. An unknown member name gives "?".
    KitServerObject* record = nullptr;
    std::string rest = path;
    // The added dot keeps a member name from matching a longer one that merely begins with it.
    for (const auto& m : doc.Members())
        if (rest.starts_with(std::string(m.fieldName) + ".")) {
            record = m.record;
            rest = rest.substr(m.fieldName.size() + 1);
        }
    while (record) {
        const std::string head = rest.substr(0, rest.find('.'));
        KitServerObject* next = nullptr;
        for (const KitField& f : record->DeclaredFields()) {
            if (f.fieldName != head) continue;
            if (head == rest) return std::string(f.serverKey);
            // Reached only when more names follow, so the field has to be a record; a path that
            // went on past a plain field would make this cast wrong.
            next = static_cast<KitServerObject*>(f.target);
        }
        record = next;
        rest = rest.substr(head.size() + 1);
    }
    return "?";
}

TEST(SettingsDocumentTest, EveryFieldHasItsDefaultAndServerKey) {
    ProjectGameSettings doc;
    const auto fields = Flatten(doc);
    // Only fields listed by DeclaredFields are seen, so a plain field that was left out of the
    // declarations makes the total come up short.
    EXPECT_EQ(fields.size(), 112u);  // the plain fields of the 18 records
    EXPECT_EQ(fields.at("gameplaySettings.CountBots"), "8");
    EXPECT_EQ(fields.at("gameplaySettings.Ftue.SlowStrength"), std::to_string(0.6f));
    EXPECT_EQ(fields.at("upgradeSettings.offline.EndOfflineSecond"), "86400000");
    EXPECT_EQ(fields.at("upgradeSettings.earnings.cost.FirstConstantCostEarn"), std::to_string(0.3f));
    EXPECT_EQ(fields.at("customiseSettings.worldSettings.PercentOfHeightToPalnet"), std::to_string(0.09f));
    EXPECT_EQ(fields.at("gameAssetsSettings.rewardVideos.finalExplosionTimeSlowdown"), "1500");

    // The names that do not follow the pattern of their neighbours.
    EXPECT_EQ(ServerKey(doc, "gameplaySettings.DeccelerationMultiplier"), "decelerationMultiplier");
    EXPECT_EQ(ServerKey(doc, "gameplaySettings.TimeToOpenParachute"), "millisecondsToOpenParachute");
    EXPECT_EQ(ServerKey(doc, "gameplaySettings.ExplorersPackCash.CashDayFour"), "cashDayFour");
    EXPECT_EQ(ServerKey(doc, "customiseSettings.worldSettings.HeightOpenPlanet_5"), "HeightOpenPlanet_5");
    EXPECT_EQ(ServerKey(doc, "customiseSettings.worldSettings.HeightOpenPlanet_6"), "heightOpenPlanet_6");
    EXPECT_EQ(ServerKey(doc, "customiseSettings.worldSettings.PercentOfHeightToPalnet"),
              "percentOfHeightToPalnet");
    EXPECT_EQ(ServerKey(doc, "customiseSettings.rocketSettings.HeightOpenRocket_10"),
              "percentHeightOpenRocket_10");
    EXPECT_EQ(ServerKey(doc, "gameAssetsSettings.rewardVideos.ExtraGasAppearRate"), "ExtraGasAppearRate");
    EXPECT_EQ(ServerKey(doc, "upgradeSettings.offline.StartOfflineSecondAndroid"),
              "startOfflineAndroidMilliseconds");
    // Here the key of the record field itself is checked, not that of a leaf. The flag stays false
    // if the field is not found, so a missing field fails the test as well.
    bool sawRecordKeys = false;
    for (const KitField& f : doc.gameplaySettings.DeclaredFields())
        if (f.fieldName == "ExplorersPackCash") sawRecordKeys = f.serverKey == "explorersPackCash";
    EXPECT_TRUE(sawRecordKeys);
}

TEST(SettingsDocumentTest, LiveTextOverwritesByFieldNameOnly) {
    struct Case {
        const char* json;
        std::map<std::string, std::string> changed;
    };
    // An empty map means that the text is accepted and still changes nothing. Numbers are judged
    // by value as well as by JSON type: 5.0 is whole and fits an int field, 2.5 does not,
    // 3000000000 is above the int32_t maximum of 2147483647, and 1e300 is beyond the range of a
    // float. Unknown members are passed over without stopping their neighbours from being applied.
    const Case cases[] = {
        {R"({"gameplaySettings": {"CountBots": 5}})", {{"gameplaySettings.CountBots", "5"}}},
        {R"({"gameplaySettings": {"countBots": 5}})", {}},  // a server key is no field name
        {R"({"GameplaySettings": {"CountBots": 5}})", {}},  // case matters
        {R"({"gameplaySettings": {"explorersPackCash": {"CashDayTwo": 1}}})", {}},
        {R"({"gameplaySettings": {"ExplorersPackCash": {"CashDayTwo": 1}}})",
         {{"gameplaySettings.ExplorersPackCash.CashDayTwo", "1"}}},
        {R"({"upgradeSettings": {"speed": {"cost": {"DefaultCostSpeed": 55}}, "ShowFreeButtonOnce": true}})",
         {{"upgradeSettings.speed.cost.DefaultCostSpeed", "55"},
          {"upgradeSettings.ShowFreeButtonOnce", "true"}}},
        {R"({"gameplaySettings": {"AccelerationMultiplier": 2, "CountBots": 5.0, "Unknown": 1}, "extra": [1, 2]})",
         {{"gameplaySettings.AccelerationMultiplier", std::to_string(2.0f)},
          {"gameplaySettings.CountBots", "5"}}},
        {R"({"customiseSettings": {"worldSettings": {"HeightOpenPlanet_5": -20}}})",
         {{"customiseSettings.worldSettings.HeightOpenPlanet_5", "-20"}}},
        // Wrong JSON types keep their values.
        {R"({"gameplaySettings": {"CountBots": "5", "CountWithoutDoubleScore": 2.5, "AirEffects": "1",
             "ShowTripleButtonOnce": 1, "Ftue": true, "ExplorersPackCash": null}})",
         {}},
        {R"({"gameplaySettings": {"CountBots": 3000000000, "FireAirEffects": 1e300}})", {}},
        {R"({"gameplaySettings": 7, "upgradeSettings": {"speed": []}})", {}},
        {R"([{"gameplaySettings": {"CountBots": 5}}])", {}},
    };
    for (const Case& c : cases) {
        // Each case gets a new document, so the changes of one text cannot appear in the
        // difference of the next.
        ProjectGameSettings doc;
        LogCapture log;
        EXPECT_TRUE(KitJson::OverwriteFromText(doc, c.json, "test"));
        EXPECT_EQ(Changed(doc), c.changed) << c.json;
    }
}

TEST(SettingsDocumentTest, AppliedTwiceChangesTheSameRecordsInPlace) {
    ProjectGameSettings doc;
    KitServerObject* ftue = &doc.gameplaySettings.Ftue;
    KitJson::OverwriteFromText(doc, R"({"gameplaySettings": {"Ftue": {"SlowStrength": 0.25}}})", "a");
    // This text names Ftue but not SlowStrength. If the record were rebuilt from its defaults,
    // SlowStrength would go back to 0.6 instead of staying at 0.25.
    KitJson::OverwriteFromText(doc, R"({"gameplaySettings": {"Ftue": {"FtueStartText": false}}})", "b");
    EXPECT_EQ(&doc.gameplaySettings.Ftue, ftue);
    EXPECT_EQ(doc.gameplaySettings.Ftue.SlowStrength, 0.25f) << "a missing member leaves its field as it was";
    EXPECT_FALSE(doc.gameplaySettings.Ftue.FtueStartText);
}

TEST(SettingsDocumentTest, WrongTypesAreNamedAndMalformedTextChangesNothing) {
    ProjectGameSettings doc;
    {
        LogCapture log;
        KitJson::OverwriteFromText(doc, R"({"gameplaySettings": {"CountBots": "5"}})", "remote");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "gameplaySettings.CountBots"));
    }
    // These fail on a missing closing brace, a trailing comma, empty text and extra words after a
    // complete value. The first two contain a usable CountBots, so writing fields while still
    // parsing would leave a change behind: the whole text has to parse before a field is touched.
    for (const char* text : {R"({"gameplaySettings": {"CountBots": 5})",
                             "{\n  \"gameplaySettings\": {\"CountBots\": 5,}\n}", "", "{} trailing"}) {
        LogCapture log;
        EXPECT_FALSE(KitJson::OverwriteFromText(doc, text, "remote"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "line ")) << text;
        // The document is shared with the wrong-type check above, so the empty difference also
        // shows that the quoted "5" was not taken over.
        EXPECT_TRUE(Changed(doc).empty());
    }
    KitJson::ParseError error;
    nlohmann::json out;
    EXPECT_FALSE(KitJson::Parse("{\n  \"a\": 1,\n  \"b\": }", out, &error));
    // Lines and columns count from 1 and point at the unexpected character. In the third line two
    // spaces, the quoted b, the colon and a space fill columns 1 to 7, which puts the brace at 8.
    EXPECT_EQ(error.Position(), "line 3, column 8");
}

}  // namespace
