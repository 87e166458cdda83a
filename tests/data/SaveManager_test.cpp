/*
 * Checks saved progress from end to end: the SaveManager setters encrypt values into the Store,
 * with money also sent to the kit's bank, and the getters read an entry once and then answer from
 * a copy in memory. NewRun drops the copies but keeps the store, which is how a test proves that a
 * value was really written. Migrate turns older plain entries into encrypted ones and leaves
 * markers that stop a second pass. The remaining tests cover the SaveProtection setting that
 * supplies passwords and vectors; it is static state, so it has to be reset between tests.
 */
#include "data/SaveManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "data/AES.h"
#include "data/B64X.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "platform/LocalServicesKit.h"

namespace {

using eng::Store;
using eng::StoreKind;

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An in-memory store starts each test empty and leaves no file behind. If opening it
        // fails, the fatal assertion in SetUp also keeps the test body from running.
        ASSERT_TRUE(Store::OpenInMemory());
        SaveProtection::ResetForTests();
        SaveManager::ResetForTests();
        auto kit = std::make_unique<LocalServicesKit>();
        m_kit = kit.get();
        ServicesKit::Install(std::move(kit));
    }
    void TearDown() override {
        Store::Close();
        ServicesKit::Install(nullptr);
        // A test may have loaded other keys, and the SaveProtectionTest cases run without this
        // fixture, so the shipped keys are put back here as well as in SetUp.
        SaveProtection::ResetForTests();
    }
    // A later run of the game: nothing loaded yet, a new scrambling key, the same store.
    static void NewRun() {
        SaveManager::ResetForTests();
        // With a new scrambling key, an entry that depended on the key of the run that wrote it
        // would fail to read back.
        B64X::ResetForTests();
    }
    static void Migrate() {
        SaveManager::SetStartSetting();
        SaveManager::AdaptiveOldSave();
    }
    // Owned by ServicesKit and valid until TearDown installs null.
    LocalServicesKit* m_kit = nullptr;
};

TEST_F(SaveManagerTest, FreshInstallReadsZeroAndWritesExactlyTheSixMarkers) {
    // These reads come before the migration to show that a getter creates no entry: an extra one
    // would break the exact key list below.
    EXPECT_EQ(SaveManager::GetMoney(), 0);
    EXPECT_EQ(SaveManager::GetCurrentRecord(), 0.0f);
    EXPECT_EQ(SaveManager::GetOldHeight(), 0.0f);
    EXPECT_EQ(SaveManager::GetCurrentWipe(), 0);
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 0);
    EXPECT_EQ(SaveManager::GetOldFuelUpdate(), 0);
    Migrate();
    // The vectors are compared element by element, so the names stand in the sorted order in which
    // Store::Keys returns them.
    const std::vector<std::string> expected = {"AutoEndBoostEnable", "ChecksMoney", "ChecksSaves",
                                               "HapticOn",           "SoundOn",     "StartSetting_2.0_Final"};
    EXPECT_EQ(Store::Keys(), expected);
    for (const auto& key : expected) {
        EXPECT_EQ(Store::KindOf(key), StoreKind::Int) << key;
        EXPECT_EQ(Store::GetInt(key), 1) << key;
    }
    EXPECT_FALSE(Store::IsDirty()) << "both steps save the store";
    EXPECT_FALSE(m_kit->BankMoney()) << "nothing to tell the bank";

    // A second start changes nothing.
    Migrate();
    EXPECT_FALSE(Store::IsDirty());
    EXPECT_EQ(Store::Keys(), expected);
}

TEST_F(SaveManagerTest, MoneyAddsMirrorsToTheBankAndSaturates) {
    // SetMoney adds its argument to the total and does not replace it: 1000 and then -300 leave
    // 700.
    SaveManager::SetMoney(1000);
    SaveManager::SetMoney(-300);
    EXPECT_EQ(SaveManager::GetMoney(), 700);
    EXPECT_EQ(m_kit->BankMoney(), 700);
    SaveManager::SetMoney(0);
    EXPECT_EQ(m_kit->BankMoney(), 700) << "a zero amount still re-writes and re-sends the total";

    SaveManager::SetMoney(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(SaveManager::GetMoney(), std::numeric_limits<int64_t>::max());
    // The lower bound takes two steps: the maximum plus the minimum is -1, and adding the minimum
    // once more overflows and is held at the bound.
    SaveManager::SetMoney(std::numeric_limits<int64_t>::min());
    SaveManager::SetMoney(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(SaveManager::GetMoney(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(m_kit->BankMoney(), std::numeric_limits<int64_t>::min());
}

TEST_F(SaveManagerTest, ValuesAreStoredEncryptedAndReadBackInALaterRun) {
    SaveManager::SetMoney(700);
    SaveManager::SetCurrentRecord(12345.678f);
    SaveManager::SetOldHeight(2500);
    SaveManager::SetCurrentWipe(3);
    SaveManager::SetEarnUpdate(4);
    SaveManager::SetOfflineUpdate(5);
    SaveManager::SetFuelUpdate(6);
    SaveManager::SetOldFuelUpdate(7);
    SaveManager::SetSpeedUpdate(8);
    SaveManager::SetOldSpeedUpdate(-9);
    // The record is its 7-digit text at once, not only after a restart.
    EXPECT_EQ(SaveManager::GetCurrentRecord(), 12345.68f);
    EXPECT_EQ(SaveManager::GetOldHeight(), 2500.0f);

    for (std::string_view key : {StoreKeys::TotalMoney, StoreKeys::HeightRecord, StoreKeys::UpgrSpeed_Old}) {
        const std::string stored = Store::GetString(key);
        EXPECT_EQ(Store::KindOf(key), StoreKind::String);
        // Each of these texts is shorter than 16 bytes and so fills one padded AES block, and 16
        // bytes are 24 characters in Base64.
        EXPECT_EQ(stored.size(), 24u) << key;
        EXPECT_EQ(stored.find("700"), std::string::npos);
    }
    NewRun();
    EXPECT_EQ(SaveManager::GetMoney(), 700);
    EXPECT_EQ(SaveManager::GetCurrentRecord(), 12345.68f);
    EXPECT_EQ(SaveManager::GetOldHeight(), 2500.0f);
    EXPECT_EQ(SaveManager::GetCurrentWipe(), 3);
    EXPECT_EQ(SaveManager::GetEarnUpdate(), 4);
    EXPECT_EQ(SaveManager::GetOfflineUpdate(), 5);
    EXPECT_EQ(SaveManager::GetFuelUpdate(), 6);
    EXPECT_EQ(SaveManager::GetOldFuelUpdate(), 7);
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 8);
    EXPECT_EQ(SaveManager::GetOldSpeedUpdate(), -9);
    // Each value has its own key: one value's text cannot be read as another's.
    const SaveProtection::Pair& speed = SaveProtection::Current().For(ProtectedValue::SpeedUpdate);
    // The fuel level was stored as 6; decrypted with the speed keys, its entry must not show that
    // digit.
    EXPECT_EQ(AES::Decrypt(Store::GetString(StoreKeys::UpgrFuel), speed.password, speed.vector).find('6'),
              std::string::npos);
}

TEST_F(SaveManagerTest, ValuesAreReadFromTheStoreOncePerRun) {
    SaveManager::SetSpeedUpdate(12);
    NewRun();
    // This first read of the new run fills the copy. Without it, the read at the end would go to
    // the edited entry.
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 12);
    // Someone edits the entry behind the game's back: the run keeps its copy.
    Store::SetString(StoreKeys::UpgrSpeed, Store::GetString(StoreKeys::UpgrFuel));
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 12);
}

TEST_F(SaveManagerTest, EntriesThatAreNotStoredTextReadZeroAndStayAsTheyAre) {
    const std::string foreignCipher = AES::Encrypt("77", "another password", "other!");
    Store::SetString(StoreKeys::TotalMoney, "not base64!");
    Store::SetString(StoreKeys::UpgrFuel, "AAAA");  // Base64, but 3 bytes: no whole block
    // Unlike the two entries above, this is proper Base64 of a whole block, so only the decrypted
    // result can show that it was written with other keys.
    Store::SetString(StoreKeys::UpgrSpeed, foreignCipher);
    Store::SetInt(StoreKeys::UpgrEarnings, 5);  // an old plain entry
    // Saving clears the dirty flag first, so that a write made by one of the getters below would
    // show up in IsDirty.
    Store::Save();
    EXPECT_EQ(SaveManager::GetMoney(), 0);
    EXPECT_EQ(SaveManager::GetFuelUpdate(), 0);
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 0);
    EXPECT_EQ(SaveManager::GetEarnUpdate(), 0);
    EXPECT_FALSE(Store::IsDirty()) << "reading rewrites nothing";
    EXPECT_EQ(Store::GetString(StoreKeys::TotalMoney), "not base64!");
    EXPECT_EQ(Store::GetString(StoreKeys::UpgrSpeed), foreignCipher);
}

// --- migrations of older saves ---

TEST_F(SaveManagerTest, OldMoneyCounterIsMigratedOnce) {
    // The migration turns the sign around: -500 in the old counter becomes 500 in money.
    Store::SetInt(StoreKeys::TotalScore, -500);
    Migrate();
    EXPECT_EQ(SaveManager::GetMoney(), 500);
    EXPECT_EQ(m_kit->BankMoney(), 500);
    // The default of -1 tells a stored 0 from a missing entry, so this shows that the counter was
    // zeroed and not deleted.
    EXPECT_EQ(Store::GetInt(StoreKeys::TotalScore, -1), 0);
    EXPECT_EQ(Store::GetInt(StoreKeys::ChecksMoney), 1);

    Store::SetInt(StoreKeys::TotalScore, 300);  // as if an old build ran in between
    NewRun();
    SaveManager::AdaptiveOldSave();
    EXPECT_EQ(SaveManager::GetMoney(), 500) << "the marker stops a second migration";
}

TEST_F(SaveManagerTest, MostNegativeCounterStaysAndIsNotMigrated) {
    // -2147483648 has no positive counterpart in int32_t, whose maximum is 2147483647, so its sign
    // cannot be turned. The money stays 0 and the counter keeps its value, but the marker is set
    // all the same, so a later start does not try again.
    Store::SetInt(StoreKeys::TotalScore, std::numeric_limits<int32_t>::min());
    Migrate();
    EXPECT_EQ(SaveManager::GetMoney(), 0);
    EXPECT_EQ(Store::GetInt(StoreKeys::TotalScore), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Store::GetInt(StoreKeys::ChecksMoney), 1);
}

TEST_F(SaveManagerTest, OldPlainValuesAreMigratedUnderTheSameKeys) {
    // An old save holds the record as a float and the levels as ints, under the keys that the
    // encrypted strings use now. The kind of an entry therefore tells whether it has been
    // migrated.
    Store::SetFloat(StoreKeys::PlayerRecord, 345.5f);
    Store::SetInt(StoreKeys::OldHeight, 1250);
    Store::SetInt(StoreKeys::CurrentWipe, 2);
    Store::SetInt(StoreKeys::UpgrEarnings, 3);
    Store::SetInt(StoreKeys::UpgrMining, 4);
    Store::SetInt(StoreKeys::UpgrFuel, 5);
    Store::SetInt(StoreKeys::UpgrFuel_Old, -1);
    Store::SetInt(StoreKeys::UpgrSpeed, 12);
    Store::SetInt(StoreKeys::UpgrSpeed_Old, 0);
    Store::SetInt(StoreKeys::HapticOn, 0);
    Migrate();
    // Without a new run the getters could answer from copies made during the migration, and the
    // stored entries would go unchecked.
    NewRun();
    EXPECT_EQ(SaveManager::GetCurrentRecord(), 345.5f);
    EXPECT_EQ(SaveManager::GetOldHeight(), 1250.0f);
    EXPECT_EQ(SaveManager::GetCurrentWipe(), 2);
    EXPECT_EQ(SaveManager::GetEarnUpdate(), 3);
    EXPECT_EQ(SaveManager::GetOfflineUpdate(), 4);
    EXPECT_EQ(SaveManager::GetFuelUpdate(), 5);
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 12);
    EXPECT_EQ(Store::KindOf(StoreKeys::UpgrSpeed), StoreKind::String)
        << "the protected entry replaced the plain one";
    // Values of 0 or below are not migrated: the old entry stays, the protected value reads 0.
    EXPECT_EQ(SaveManager::GetOldFuelUpdate(), 0);
    EXPECT_EQ(SaveManager::GetOldSpeedUpdate(), 0);
    EXPECT_EQ(Store::KindOf(StoreKeys::UpgrSpeed_Old), StoreKind::Int);
    // The first migration writes 1 over the 0 stored above; the earlier choice is not kept.
    EXPECT_EQ(Store::GetInt(StoreKeys::HapticOn), 1);
    EXPECT_EQ(Store::GetInt(StoreKeys::ChecksSaves), 1);
}

TEST_F(SaveManagerTest, PlainMoneyTotalIsCarriedAndTheBankTold) {
    // Spaces around the digits are allowed by the strict integer style, so this counts as 2500.
    // The text is then encrypted as it stands, and that is why the decrypted entry at the end
    // still has its spaces.
    Store::SetString(StoreKeys::TotalMoney, " 2500 ");
    // Read before the migration (by a component created first): the copy must not hide the carried total.
    EXPECT_EQ(SaveManager::GetMoney(), 0);
    Migrate();
    EXPECT_EQ(SaveManager::GetMoney(), 2500);
    EXPECT_EQ(m_kit->BankMoney(), 2500);
    const std::string stored = Store::GetString(StoreKeys::TotalMoney);
    EXPECT_EQ(stored.size(), 24u);
    NewRun();
    EXPECT_EQ(SaveManager::GetMoney(), 2500);
    const SaveProtection::Pair& money = SaveProtection::Current().For(ProtectedValue::Money);
    EXPECT_EQ(AES::Decrypt(stored, money.password, money.vector), " 2500 ")
        << "the old text itself, unchanged";
}

TEST_F(SaveManagerTest, PlainMoneyThatIsNotAPositiveWholeNumberIsLeftInPlace) {
    // 0 and -40 are whole but not positive, 12.5 has a fraction, and the last is no number. The
    // comma in 1,000 matters: SaveManager::StringToLong would read it as 1000, so the migration
    // has to use a stricter rule.
    for (const char* text : {"0", "-40", "12.5", "1,000", "lots"}) {
        // Called by hand so that each text starts with an empty store and no copies in memory. The
        // Close at the end of the loop pairs with it, and TearDown then closes once more after the
        // last round.
        SetUp();
        Store::SetString(StoreKeys::TotalMoney, text);
        Migrate();
        EXPECT_EQ(Store::GetString(StoreKeys::TotalMoney), text);
        EXPECT_EQ(SaveManager::GetMoney(), 0) << text;
        Store::Close();
    }
}

// An old save with a counter, a plain total and a plain level, as a player updating from an old
// version has it. The total and the counter add up; nothing is lost to the order of the steps.
TEST_F(SaveManagerTest, OldSaveWithCounterAndPlainTotalKeepsBoth) {
    Store::SetInt(StoreKeys::TotalScore, -500);
    Store::SetInt(StoreKeys::UpgrSpeed, 12);
    Store::SetString(StoreKeys::TotalMoney, "2500");
    Store::Save();
    Migrate();
    // 500 from the counter and 2500 from the plain total make 3000. If the counter were added
    // first, the plain text would still read as 0 and be overwritten with 500, so the total has to
    // be carried over before the counter is added.
    EXPECT_EQ(SaveManager::GetMoney(), 3000);
    EXPECT_EQ(m_kit->BankMoney(), 3000);
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 12);
    EXPECT_EQ(Store::KindOf(StoreKeys::TotalMoney), StoreKind::String);
    EXPECT_EQ(Store::KindOf(StoreKeys::UpgrSpeed), StoreKind::String);
    // The entry was a string before the migration too, so its kind proves little; the changed text
    // shows that the total is no longer plain.
    EXPECT_NE(Store::GetString(StoreKeys::TotalMoney), "2500");
    EXPECT_EQ(Store::GetString(StoreKeys::UpgrSpeed).size(), 24u);
    EXPECT_EQ(Store::KindOf(StoreKeys::TotalScore), StoreKind::Int);
    EXPECT_EQ(Store::GetInt(StoreKeys::TotalScore, -1), 0);
    NewRun();
    EXPECT_EQ(SaveManager::GetMoney(), 3000);
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 12);
}

TEST_F(SaveManagerTest, SaveDataInterfaceRegistersOnlyTheNotificationsBucket) {
    ProjectSaveDataInterface game;
    m_kit->SetUpSaveData(game);
    EXPECT_EQ(m_kit->NotificationsBucketCount(), 1);
    // No money has been set in this test, so a value in the bank could only have come from the
    // registration.
    EXPECT_FALSE(m_kit->BankMoney());
}

// --- the protection setting ---

TEST(SaveProtectionTest, ShippedValuesAreWellFormed) {
    // Validate returns an error text, and an empty one means that the setting is well formed.
    EXPECT_EQ(SaveProtection::Shipped().Validate(), "");
    const SaveProtection p = SaveProtection::Shipped();
    // Compares each pair of values once. If two values shared both password and vector, the entry
    // of one could be copied to the other's key in the store and would still decrypt.
    for (size_t i = 0; i < kProtectedValueCount; ++i)
        for (size_t j = i + 1; j < kProtectedValueCount; ++j) {
            EXPECT_NE(p.For(ProtectedValue(i)).password, p.For(ProtectedValue(j)).password);
            EXPECT_NE(p.For(ProtectedValue(i)).vector, p.For(ProtectedValue(j)).vector);
        }
}

TEST(SaveProtectionTest, MalformedSettingsAreRefusedWithoutShowingSecrets) {
    SaveProtection::ResetForTests();
    struct Case {
        const char* json;
        const char* error;
    };
    // Apart from the numeric salt, each text has SECR in a value, so the search below finds a
    // piece of it that an error repeats. Errors may name members and lengths, but not values. The
    // two vector pieces of 6 and 10 characters add up to 16, the size of one AES block.
    const Case cases[] = {
        {R"({"salt": "SECRETSECRETSECR"})", "the salt must be 17 characters, not 16"},
        {R"({"vectorTail": "SECRETSECRET"})", "second vector piece must be 10"},
        {R"({"values": {"UpgrFuel": {"password": "SECRETSECRETSECRE"}}})", "\"UpgrFuel\" must be 16"},
        {R"({"values": {"UpgrFuel_Old": {"password": "SECRETSECRETSECR"}}})", "\"UpgrFuel_Old\" must be 17"},
        {R"({"values": {"TotalMoney": {"vector": "SECRE"}}})", "vector piece of \"TotalMoney\" must be 6"},
        {R"({"values": {"TotalMoney": {"vector": "SECR\u00e9T"}}})", "ASCII only"},
        {R"({"values": {"Money": {"vector": "SECRET"}}})", "no protected value \"Money\""},
        {R"({"values": {"TotalMoney": {"pasword": "SECRET"}}})", "unknown member"},
        {R"({"Salt": "SECRETSECRETSECRE"})", "unknown member \"Salt\""},
        {R"({"salt": 17})", "must be a string"},
        {R"({"salt": "SECRETSECRET)", "not valid JSON at line 1, column"},
        {R"(["SECRET"])", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        const std::string error = SaveProtection::LoadText(c.json, "test");
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
        EXPECT_EQ(error.find("SECR"), std::string::npos) << "a secret leaked: " << error;
    }
    // One check after the loop covers the cases together, since LoadText works on the same static
    // setting each time.
    EXPECT_EQ(SaveProtection::Current().Salt(), SaveProtection::Shipped().Salt())
        << "a refused setting changes nothing";
}

TEST_F(SaveManagerTest, ProtectionFileBesideTheStoreReplacesTheShippedKeys) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs that overlap from sharing a folder.
    const fs::path dir = fs::temp_directory_path() / ("liftoff-protection-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    EXPECT_EQ(SaveProtection::Load(dir), "") << "no file: the shipped values";

    // Written with the shipped keys, so that the stored entry no longer matches once the file
    // below is loaded.
    SaveManager::SetMoney(900);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it. The salt has exactly the 17 characters that the length check demands.
    std::ofstream(dir / SaveProtection::kFileName)
        << R"({"salt": "another-salt-17ch", "values": {"TotalMoney": {"password": "0123456789ABCDEF"}}})";
    EXPECT_EQ(SaveProtection::Load(dir), "");
    EXPECT_EQ(SaveProtection::Current().Salt(), "another-salt-17ch");
    EXPECT_EQ(SaveProtection::Current().For(ProtectedValue::Money).vector,
              SaveProtection::Shipped().For(ProtectedValue::Money).vector)
        << "members left out keep the shipped values";
    // Drops the copy of 900, which would otherwise hide the change. The stored entry is then
    // decrypted with the new password and salt, yields no number and reads as 0, just like an
    // entry that was never written.
    NewRun();
    EXPECT_EQ(SaveManager::GetMoney(), 0) << "why a changed key must never come from a typo";
    fs::remove_all(dir);
}

}  // namespace
