/*
 * Checks the static OutsideParameters getters, which read the settings document handed out by the
 * installed services kit, convert its stored units to game units and use built-in defaults when
 * there is no document. JSON received by the kit reaches the getters only at RefreshData. Without
 * a refresh the facade still asks the kit again while it holds nothing, or when the document it
 * held has been destroyed. Because the facade keeps static state, the tests rely on the resets of
 * their base fixture.
 */
#include "data/OutsideParameters.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "data/LiveSettingsTest.h"
#include "data/ProjectGameSettings.h"
#include "engine/Log.h"
#include "platform/LocalServicesKit.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;

// --- the facade ---

// A kit that holds a given document, or none.
class FixedKit : public LocalServicesKit {
public:
    explicit FixedKit(std::shared_ptr<KitSettingsDocument> doc) : m_doc(std::move(doc)) {}
    std::shared_ptr<KitSettingsDocument> RemoteSettingsRecord() override {
        ++fetches;
        return m_doc;
    }
    // Counts the requests, so a test can tell a repeated fetch from a remembered answer.
    int fetches = 0;

private:
    std::shared_ptr<KitSettingsDocument> m_doc;
};

class OutsideParametersTest : public LiveSettingsTest {};

TEST_F(OutsideParametersTest, BuiltInDefaultsWithNoLiveSettings) {
    EXPECT_EQ(OutsideParameters::CountBots(), 8);
    EXPECT_EQ(OutsideParameters::TimeToOpenParachute(), 0.0f);
    EXPECT_EQ(OutsideParameters::AirEffects(), 0.0f);
    EXPECT_FALSE(OutsideParameters::ShowTripleButtonOnce());
    EXPECT_EQ(OutsideParameters::DefaultEarn(), 0.0f);
    // The stored default is 86400000 milliseconds, divided by 1000 on the way out.
    EXPECT_EQ(OutsideParameters::EndOfflineSecond(), 86400);
    EXPECT_EQ(OutsideParameters::StartOfflineSecond(), 60) << "this is not an iPhone build";
    EXPECT_EQ(OutsideParameters::HeightOpenPlanet_2(), 1250);
    EXPECT_EQ(OutsideParameters::HeightSpaceLinePlanet_1(), 625);
    EXPECT_FLOAT_EQ(OutsideParameters::OverheatSpeed(), 0.006f);
    EXPECT_FLOAT_EQ(OutsideParameters::OverheatCooldownSpeed(), 0.0065f);
    EXPECT_EQ(OutsideParameters::FinalExplosionTimeAcceleration(), 1.0f);
    EXPECT_EQ(OutsideParameters::DefaultCostSpeed(), 40.0f);
    EXPECT_EQ(OutsideParameters::FirstConstantOffline(), 4.0f);
    EXPECT_EQ(OutsideParameters::HeightOpenRocket_10(), 85);
    EXPECT_EQ(OutsideParameters::MoneyRewardDay4(), 15000);
    EXPECT_TRUE(OutsideParameters::CoolSlowdownEnable());
    EXPECT_FLOAT_EQ(OutsideParameters::ForceSlowdown(), 0.6f);
    EXPECT_TRUE(OutsideParameters::RocketEnable_Falcon());
    EXPECT_FLOAT_EQ(OutsideParameters::ExtraGasFuelReward(), 0.25f);
}

TEST_F(OutsideParametersTest, ConversionsToGameUnits) {
    Live(
        R"({"gameplaySettings": {"TimeToOpenParachute": 2500, "OverheatSpeed": 0.6, "OverheatCooldownSpeed": 65},
             "customiseSettings": {"worldSettings": {"HeightOpenPlanet_2": 5003, "HeightOpenPlanet_5": 5003,
                                                     "HeightSpaceLinePlanet_8": -7},
                                   "rocketSettings": {"HeightOpenRocket_3": 33}},
             "upgradeSettings": {"offline": {"StartOfflineSecondAndroid": 1999, "StartOfflineSecond": 1,
                                             "EndOfflineSecond": 3599999},
                                 "fuel": {"cost": {"SecondConstantCostFuel": 17}}},
             "gameAssetsSettings": {"rewardVideos": {"finalExplosionTimeAcceleration": 2500,
                                                     "finalExplosionTimeSlowdown": 999}}})");
    // Heights are divided by 4 as whole numbers: 5003 / 4 is 1250.75, and the fraction is dropped.
    EXPECT_EQ(OutsideParameters::HeightOpenPlanet_2(), 1250);
    EXPECT_EQ(OutsideParameters::HeightOpenPlanet_5(), 1250) << "read by field name, whatever its server key";
    // -7 / 4 is -1.75 and becomes -1; a right shift by two bits would give -2.
    EXPECT_EQ(OutsideParameters::HeightSpaceLinePlanet_8(), -1)
        << "whole-number division truncates toward zero";
    EXPECT_EQ(OutsideParameters::HeightOpenRocket_3(), 33) << "percentages are returned unchanged";
    // Both overheat speeds are divided by 100: 0.6 gives 0.006 and 65 gives 0.65.
    EXPECT_FLOAT_EQ(OutsideParameters::OverheatSpeed(), 0.006f);
    EXPECT_FLOAT_EQ(OutsideParameters::OverheatCooldownSpeed(), 0.65f);
    EXPECT_FLOAT_EQ(OutsideParameters::TimeToOpenParachute(), 2.5f);
    // The milliseconds are divided as integers before they become a float, so 2500 gives 2 and 999
    // gives 0. The parachute time above is divided in floating point and keeps its half second.
    EXPECT_EQ(OutsideParameters::FinalExplosionTimeAcceleration(), 2.0f)
        << "whole seconds, unlike the parachute";
    EXPECT_EQ(OutsideParameters::FinalExplosionTimeSlowdown(), 0.0f);
    // The Android field's 1999 gives 1. The plain StartOfflineSecond of 1 would give 0, so this
    // result also shows which of the two fields is read.
    EXPECT_EQ(OutsideParameters::StartOfflineSecond(), 1);
    EXPECT_EQ(OutsideParameters::EndOfflineSecond(), 3599);
    EXPECT_EQ(OutsideParameters::SecondConstantCostFuel(), 17.0f);
}

TEST_F(OutsideParametersTest, LiveValuesArriveOnlyAtARefresh) {
    EXPECT_EQ(OutsideParameters::CountBots(), 8);
    // Called directly, because Live would refresh at once and hide the gap between receiving and
    // fetching that this test looks at.
    ASSERT_TRUE(m_kit->ReceiveSettingsText(R"({"gameplaySettings": {"CountBots": 5}})", "test"));
    EXPECT_EQ(OutsideParameters::CountBots(), 8) << "reads keep the values of the last fetch";
    OutsideParameters::RefreshData();
    EXPECT_EQ(OutsideParameters::CountBots(), 5);
    ProjectGameSettings* held = OutsideParameters::ProjectSettings();
    OutsideParameters::RefreshData();
    EXPECT_EQ(OutsideParameters::ProjectSettings(), held) << "the kit hands out the same document";
}

TEST_F(OutsideParametersTest, NoDocumentMeansBuiltInDefaultsAndAskingAgain) {
    auto kit = std::make_unique<FixedKit>(nullptr);
    FixedKit* fixed = kit.get();
    // This destroys the fixture's kit, so m_kit must not be used from here on; the new kit is
    // reached through fixed.
    ServicesKit::Install(std::move(kit));
    LogCapture log;
    EXPECT_EQ(OutsideParameters::ProjectSettings(), nullptr);
    EXPECT_EQ(OutsideParameters::CountBots(), 8);
    EXPECT_TRUE(OutsideParameters::CollectDownwards());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "reported once";
    // One fetch each for ProjectSettings, CountBots and CollectDownwards makes 3. A missing
    // document is not remembered as an answer, while the warning about it is not repeated.
    EXPECT_EQ(fixed->fetches, 3) << "every read asks again while nothing is held";

    // A document of another type counts as none.
    struct OtherDocument : KitSettingsDocument {
        std::vector<Member> Members() override { return {}; }
    };
    ServicesKit::Install(std::make_unique<FixedKit>(std::make_shared<OtherDocument>()));
    EXPECT_EQ(OutsideParameters::ProjectSettings(), nullptr);
    // 35000 / 4 is 8750: a default height goes through the same division as a live one.
    EXPECT_EQ(OutsideParameters::HeightOpenPlanet_8(), 35000 / 4);
}

TEST_F(OutsideParametersTest, ADocumentThatIsGoneIsFetchedAgain) {
    Live(R"({"gameplaySettings": {"CountBots": 5}})");
    EXPECT_EQ(OutsideParameters::CountBots(), 5);
    // No RefreshData follows, so the next read must notice by itself that the document it held
    // went away with its kit. A raw pointer kept without such a check would dangle here.
    ServicesKit::Install(std::make_unique<LocalServicesKit>());  // the old kit and its document are gone
    EXPECT_EQ(OutsideParameters::CountBots(), 8);
}

}  // namespace
