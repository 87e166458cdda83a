#include "data/SaveManager.h"

#include <array>
#include <limits>

#include "data/AES.h"
#include "data/B64X.h"
#include "data/NumberText.h"
#include "data/Numbers.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"

namespace {

// "Not loaded yet": Base64 never contains '-', so no loaded copy can look like it.
constexpr std::string_view kNotLoaded = "-1";

std::array<std::string, kProtectedValueCount>& Copies() {
    static std::array<std::string, kProtectedValueCount> copies = [] {
        std::array<std::string, kProtectedValueCount> a;
        a.fill(std::string(kNotLoaded));
        return a;
    }();
    return copies;
}

std::string& CopyOf(ProtectedValue value) {
    return Copies()[static_cast<size_t>(value)];
}

}  // namespace

// ---- reading and writing one value ------------------------------------------------------------

std::string SaveManager::ReadText(ProtectedValue value) {
    std::string& copy = CopyOf(value);
    if (copy == kNotLoaded) {
        const SaveProtection::Pair& p = SaveProtection::Current().For(value);
        // An entry that is not stored text (damaged, or an old plain entry) decrypts to nothing and
        // reads 0; it stays in the store as it is until the value is written.
        const std::string stored = eng::Store::GetString(StoreKeyOf(value));
        copy = B64X::Encode(AES::Decrypt(stored, p.password, p.vector));
    }
    return B64X::Decode(copy);
}

void SaveManager::WriteText(ProtectedValue value, const std::string& text) {
    const SaveProtection::Pair& p = SaveProtection::Current().For(value);
    CopyOf(value) = B64X::Encode(text);
    eng::Store::SetString(StoreKeyOf(value), AES::Encrypt(text, p.password, p.vector));
}

// ---- the protected values ---------------------------------------------------------------------
// Each accessor names its entry of the protection table; the text forms are shared.

int32_t SaveManager::ReadInt(ProtectedValue value) {
    return StringToInt(ReadText(value));
}
float SaveManager::ReadFloat(ProtectedValue value) {
    return StringToFloat(ReadText(value));
}
void SaveManager::WriteInt(ProtectedValue value, int64_t number) {
    WriteText(value, NumberText::FormatInt(number));
}

int64_t SaveManager::GetMoney() {
    return StringToLong(ReadText(ProtectedValue::Money));
}
void SaveManager::SetMoney(int64_t score) {
    const int64_t total = AddSaturated(GetMoney(), score);
    ServicesKit::Get().OverrideBankMoney(total);
    WriteInt(ProtectedValue::Money, total);
}

float SaveManager::GetCurrentRecord() {
    return ReadFloat(ProtectedValue::HeightRecord);
}
void SaveManager::SetCurrentRecord(float record) {
    WriteText(ProtectedValue::HeightRecord, NumberText::FormatFloat(record));
}
float SaveManager::GetOldHeight() {
    return ReadFloat(ProtectedValue::OldHeight);
}
void SaveManager::SetOldHeight(int32_t height) {
    WriteInt(ProtectedValue::OldHeight, height);
}

// clang-format off
int32_t SaveManager::GetCurrentWipe() { return ReadInt(ProtectedValue::CurrentWipe); }
void SaveManager::SetCurrentWipe(int32_t step) { WriteInt(ProtectedValue::CurrentWipe, step); }
int32_t SaveManager::GetEarnUpdate() { return ReadInt(ProtectedValue::EarnUpdate); }
void SaveManager::SetEarnUpdate(int32_t lvl) { WriteInt(ProtectedValue::EarnUpdate, lvl); }
int32_t SaveManager::GetOfflineUpdate() { return ReadInt(ProtectedValue::OfflineUpdate); }
void SaveManager::SetOfflineUpdate(int32_t lvl) { WriteInt(ProtectedValue::OfflineUpdate, lvl); }
int32_t SaveManager::GetFuelUpdate() { return ReadInt(ProtectedValue::FuelUpdate); }
void SaveManager::SetFuelUpdate(int32_t lvl) { WriteInt(ProtectedValue::FuelUpdate, lvl); }
int32_t SaveManager::GetOldFuelUpdate() { return ReadInt(ProtectedValue::OldFuelUpdate); }
void SaveManager::SetOldFuelUpdate(int32_t lvl) { WriteInt(ProtectedValue::OldFuelUpdate, lvl); }
int32_t SaveManager::GetSpeedUpdate() { return ReadInt(ProtectedValue::SpeedUpdate); }
void SaveManager::SetSpeedUpdate(int32_t lvl) { WriteInt(ProtectedValue::SpeedUpdate, lvl); }
int32_t SaveManager::GetOldSpeedUpdate() { return ReadInt(ProtectedValue::OldSpeedUpdate); }
void SaveManager::SetOldSpeedUpdate(int32_t lvl) { WriteInt(ProtectedValue::OldSpeedUpdate, lvl); }
// clang-format on

// ---- parsers -----------------------------------------------------------------------------------

int32_t SaveManager::StringToInt(std::string_view str) {
    return NumberText::ParseInt32(str).value_or(0);
}
int64_t SaveManager::StringToLong(std::string_view str) {
    return NumberText::ParseInt64(str).value_or(0);
}
float SaveManager::StringToFloat(std::string_view str) {
    return NumberText::ParseFloat(str).value_or(0.0f);
}

// ---- first run and migrations ------------------------------------------------------------------

void SaveManager::SetStartSetting() {
    using namespace StoreKeys;
    if (eng::Store::GetInt(StartSetting) == 1) return;
    eng::Store::SetInt(SoundOn, 1);
    eng::Store::SetInt(HapticOn, 1);
    eng::Store::SetInt(AutoEndBoostEnable, 1);
    eng::Store::SetInt(StartSetting, 1);
    eng::Store::Save();
}

bool SaveManager::ProtectPlainMoney() {
    const std::string plain = eng::Store::GetString(StoreKeys::TotalMoney);
    const auto amount = NumberText::ParseInt64(plain, NumberText::Style::Integer);
    if (!amount || *amount <= 0) return false;
    // The old text itself, unchanged, becomes the protected entry; the copy follows it, so a
    // copy loaded before the migration cannot hide the carried total.
    WriteText(ProtectedValue::Money, plain);
    return true;
}

void SaveManager::AdaptiveOldSave() {
    using namespace StoreKeys;
    if (eng::Store::GetInt(ChecksMoney) != 1) {
        int32_t s = eng::Store::GetInt(TotalScore);
        // The most negative counter has no positive twin: it stays negative and is not migrated.
        if (s < 0 && s != std::numeric_limits<int32_t>::min()) s = -s;
        if (s > 0) {
            eng::Store::SetInt(TotalScore, 0);
            // A save that also holds a plain total: carry that first, so the counter adds to it
            // instead of to an unreadable entry that would then replace it.
            if (eng::Store::GetInt(ChecksSaves) != 1) ProtectPlainMoney();
            SetMoney(s);
        }
        eng::Store::SetInt(ChecksMoney, 1);
        eng::Store::Save();
    }

    if (eng::Store::GetInt(ChecksSaves) == 1) return;
    eng::Store::SetInt(HapticOn, 1);
    const float record = eng::Store::GetFloat(PlayerRecord);
    if (record > 0) SetCurrentRecord(record);
    const int32_t oldHeight = eng::Store::GetInt(OldHeight);
    if (oldHeight > 0) SetOldHeight(oldHeight);
    const int32_t wipe = eng::Store::GetInt(CurrentWipe);
    if (wipe > 0) SetCurrentWipe(wipe);

    struct Level {
        std::string_view key;
        void (*set)(int32_t);
    };
    static constexpr Level kLevels[] = {
        {UpgrEarnings, &SetEarnUpdate}, {UpgrMining, &SetOfflineUpdate},
        {UpgrFuel, &SetFuelUpdate},     {UpgrFuel_Old, &SetOldFuelUpdate},
        {UpgrSpeed, &SetSpeedUpdate},   {UpgrSpeed_Old, &SetOldSpeedUpdate},
    };
    for (const Level& level : kLevels) {
        const int32_t value = eng::Store::GetInt(level.key);
        if (value > 0) level.set(value);
    }

    // The bank hears of the carried total too, so it never shows less than the player holds.
    if (ProtectPlainMoney()) ServicesKit::Get().OverrideBankMoney(GetMoney());
    eng::Store::SetInt(ChecksSaves, 1);
    eng::Store::Save();
}

void SaveManager::ResetForTests() {
    Copies().fill(std::string(kNotLoaded));
}

void ProjectSaveDataInterface::RegisterBuckets(ServicesKit& saveDataManager) {
    saveDataManager.RegisterNotificationsBucket();
}
