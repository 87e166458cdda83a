#pragma once
// The keys that protect the stored progress values: one password and one vector piece per value,
// a shared salt and a shared second vector piece. They ship with the game and may be replaced by
// a protection file beside the store. Any change of them makes every stored value read 0 and the
// next write overwrite it, so a malformed file stops the start instead of falling back. The
// values are never logged or shown.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// The ten protected progress values, in the order of the save's table.
enum class ProtectedValue {
    Money,
    HeightRecord,
    OldHeight,
    CurrentWipe,
    EarnUpdate,
    OfflineUpdate,
    FuelUpdate,
    OldFuelUpdate,
    SpeedUpdate,
    OldSpeedUpdate,
};
inline constexpr size_t kProtectedValueCount = 10;

class SaveProtection {
public:
    static constexpr const char* kFileName = "save-protection.json";
    static constexpr size_t kPasswordLength = 16;
    static constexpr size_t kLongPasswordLength = 17;  // the fuel level at the last world move
    static constexpr size_t kVectorPieceLength = 6;
    static constexpr size_t kSaltLength = 17;
    static constexpr size_t kVectorTailLength = 10;

    struct Pair {
        std::string password;
        std::string vector;
    };

    // Reads `dataDir/save-protection.json` when it exists (the shipped values otherwise) and
    // makes it current. Returns an empty text on success, else the error for the host to print
    // before it exits; the current setting is then left as it was.
    static std::string Load(const std::filesystem::path& dataDir);
    // The same for a text: a JSON object {"salt", "vectorTail", "values": {store key: {"password",
    // "vector"}}}; members left out keep the shipped values, unknown members are an error.
    static std::string LoadText(std::string_view jsonText, std::string_view source);
    // Empty when every piece has its length and is ASCII.
    std::string Validate() const;

    static const SaveProtection& Current();
    static SaveProtection Shipped();
    // Back to the shipped values.
    static void ResetForTests();

    const Pair& For(ProtectedValue value) const { return m_pairs[static_cast<size_t>(value)]; }
    const std::string& Salt() const { return m_salt; }
    const std::string& VectorTail() const { return m_vectorTail; }

private:
    std::array<Pair, kProtectedValueCount> m_pairs;
    std::string m_salt;
    std::string m_vectorTail;
};

// The store key of a protected value.
std::string_view StoreKeyOf(ProtectedValue value);
