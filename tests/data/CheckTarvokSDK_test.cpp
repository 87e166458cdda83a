/*
 * Follows a settings notice from the kit to the values the game reads. The fixture installs a kit
 * that counts fetches, and the tests announce a bot count, then check that the value changes at
 * the press and not before. They also cover the listener's lifetime across scene loads and a press
 * made before any listener exists.
 */
#include "data/CheckTarvokSDK.h"

#include <memory>

#include "data/OutsideParameters.h"
#include "engine/EngineTestSupport.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "platform/LocalServicesKit.h"

namespace {

// A kit that counts fetches, so a refresh can be seen.
class CountingKit : public LocalServicesKit {
public:
    std::shared_ptr<KitSettingsDocument> RemoteSettingsRecord() override {
        ++fetches;
        return LocalServicesKit::RemoteSettingsRecord();
    }
    int fetches = 0;
};

class CheckTarvokSDKTest : public eng::test::EngineTest {
protected:
    // Static state outlives a test, so the event and the cached parameters are cleared before the
    // new kit goes in. Ownership of the kit moves to ServicesKit; m_kit is a borrowed pointer for
    // reading the counter.
    void SetUp() override {
        EngineTest::SetUp();
        ServicesKit::RemoteSettingsChanged.Clear();
        OutsideParameters::ResetForTests();
        auto kit = std::make_unique<CountingKit>();
        m_kit = kit.get();
        ServicesKit::Install(std::move(kit));
        eng::SceneManager::Register("MainScene", [] { eng::GameObject::Create("Menu"); });
        eng::Engine::LoadFirstScene("MainScene");
    }
    void TearDown() override {
        EngineTest::TearDown();
        ServicesKit::RemoteSettingsChanged.Clear();
        ServicesKit::Install(nullptr);
        OutsideParameters::ResetForTests();
    }
    // New live settings arrive from the kit.
    void Announce(int bots) {
        const std::string text = R"({"gameplaySettings": {"CountBots": )" + std::to_string(bots) + "}}";
        // A failed ASSERT here leaves just this helper; the calling test carries on.
        ASSERT_TRUE(m_kit->ReceiveSettingsText(text, "test"));
    }
    CountingKit* m_kit = nullptr;
};

TEST_F(CheckTarvokSDKTest, BootstrapIsOnePersistentListenerPerRun) {
    CheckTarvokSDK* listener = CheckTarvokSDK::EnsureBootstrap();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->gameObject()->name(), "bootstrap");
    EXPECT_TRUE(listener->gameObject()->IsPersistent());
    EXPECT_EQ(CheckTarvokSDK::EnsureBootstrap(), listener);
    // The second EnsureBootstrap call returned the same listener and must not have subscribed it
    // again.
    EXPECT_EQ(ServicesKit::RemoteSettingsChanged.Count(), 1u);

    eng::SceneManager::LoadScene("MainScene");
    Frames(2);
    EXPECT_EQ(CheckTarvokSDK::EnsureBootstrap(), listener) << "kept across scene loads";
    Announce(5);
    EXPECT_TRUE(listener->isUpdate) << "still listening after the reload";
}

TEST_F(CheckTarvokSDKTest, ANoticeIsAppliedOnceAtTheNextFirstPress) {
    CheckTarvokSDK::EnsureBootstrap();
    // This read comes before the counter is sampled, so the run's first fetch is not counted as a
    // refresh.
    EXPECT_EQ(OutsideParameters::CountBots(), 8);
    const int fetchesBefore = m_kit->fetches;

    Announce(5);  // during a flight
    Announce(6);  // several notices before the press count as one
    Frames(10);
    EXPECT_EQ(OutsideParameters::CountBots(), 8) << "nothing changes until the press";
    EXPECT_EQ(m_kit->fetches, fetchesBefore);

    EXPECT_TRUE(CheckTarvokSDK::ApplyPendingAtFirstPress());
    // The latest notice wins: 6, not 5.
    EXPECT_EQ(OutsideParameters::CountBots(), 6);
    EXPECT_EQ(m_kit->fetches, fetchesBefore + 1) << "one refresh";
    // Applying clears the pending flag, which is why the second press below finds nothing to do.
    EXPECT_FALSE(CheckTarvokSDK::Single()->isUpdate);

    EXPECT_FALSE(CheckTarvokSDK::ApplyPendingAtFirstPress()) << "a press without a notice refreshes nothing";
    EXPECT_EQ(m_kit->fetches, fetchesBefore + 1);
}

TEST_F(CheckTarvokSDKTest, APressWithoutAListenerCreatesOneAndMissesEarlierNotices) {
    // Nobody is subscribed yet, so the notice itself is lost, though the kit keeps the settings it
    // received.
    Announce(5);
    // Returns false because the listener created by this call has no notice pending.
    EXPECT_FALSE(CheckTarvokSDK::ApplyPendingAtFirstPress());
    ASSERT_NE(eng::FindObjectByName("bootstrap"), nullptr);
    EXPECT_EQ(OutsideParameters::CountBots(), 5) << "the first read of the run fetches what the kit has";
    // The listener now exists, so this notice is seen and the next press applies it.
    Announce(7);
    EXPECT_TRUE(CheckTarvokSDK::ApplyPendingAtFirstPress());
    EXPECT_EQ(OutsideParameters::CountBots(), 7);
}

}  // namespace
