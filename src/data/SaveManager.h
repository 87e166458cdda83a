#pragma once
// The player's lasting progress: ten numbers kept in the store as encrypted text (AES) and in
// memory as scrambled copies (B64X), so a value is decrypted once per run and never sits in a
// field as plain text. Also the first-run defaults and the one-time migrations of older saves,
// which kept the same numbers as plain entries. Money changes only through SetMoney. Static; main
// thread only; no operation reports an error: what cannot be read reads 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/SaveProtection.h"
#include "platform/ServicesKit.h"

class SaveManager {
public:
    static int64_t GetMoney();
    // Adds `score` (negative spends) to the money total, saturating at the 64-bit bounds, and
    // mirrors the new total to the services kit's currency bank.
    static void SetMoney(int64_t score);

    // World units; the stored text keeps 7 significant digits, so reads give the record rounded.
    static float GetCurrentRecord();
    static void SetCurrentRecord(float record);
    // The world base height: written as a whole number, read back as a float.
    static float GetOldHeight();
    static void SetOldHeight(int32_t height);
    static int32_t GetCurrentWipe();
    static void SetCurrentWipe(int32_t step);

    static int32_t GetEarnUpdate();
    static void SetEarnUpdate(int32_t lvl);
    static int32_t GetOfflineUpdate();
    static void SetOfflineUpdate(int32_t lvl);
    static int32_t GetFuelUpdate();
    static void SetFuelUpdate(int32_t lvl);
    static int32_t GetOldFuelUpdate();
    static void SetOldFuelUpdate(int32_t lvl);
    static int32_t GetSpeedUpdate();
    static void SetSpeedUpdate(int32_t lvl);
    static int32_t GetOldSpeedUpdate();
    static void SetOldSpeedUpdate(int32_t lvl);

    // Number text in any invariant style; 0 when it does not parse or does not fit.
    static int32_t StringToInt(std::string_view str);
    static int64_t StringToLong(std::string_view str);
    static float StringToFloat(std::string_view str);

    // First-run defaults, once per install.
    static void SetStartSetting();
    // The two one-time migrations of older saves; later calls only read the markers.
    static void AdaptiveOldSave();

    // Every in-memory copy back to "not loaded", as at the start of a run.
    static void ResetForTests();

private:
    static std::string ReadText(ProtectedValue value);
    static void WriteText(ProtectedValue value, const std::string& text);
    // The number forms every value but money is kept in (0 for what does not parse).
    static int32_t ReadInt(ProtectedValue value);
    static float ReadFloat(ProtectedValue value);
    static void WriteInt(ProtectedValue value, int64_t number);
    // The old plain money text carried into the protected entry; false when there is none to carry.
    static bool ProtectPlainMoney();
};

// The game's side of the kit's save data: only the notifications bucket; no progress goes there.
class ProjectSaveDataInterface : public KitSaveDataInterface {
public:
    void RegisterBuckets(ServicesKit& saveDataManager) override;
};
