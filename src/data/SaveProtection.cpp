/*
 * Holds the one live set of passwords, vector pieces, salt and vector tail that `SaveManager`
 * fetches through `Current` on each decrypt and encrypt. `Load` picks the source: with no file it
 * installs the shipped set, otherwise it hands the file's text to `LoadText`, which overlays it on
 * a shipped set, validates the result and only then replaces the live one. Copies that
 * `SaveManager` has already decrypted are not refreshed by a replacement, so loading belongs
 * before the first read of a protected value.
 */
#include "data/SaveProtection.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "data/StoreKeys.h"
#include "platform/KitRecords.h"

namespace {

// Indexed by `ProtectedValue`, so the order must follow the enum. The same strings are the member
// names accepted under "values".
constexpr std::array<std::string_view, kProtectedValueCount> kKeys = {
    StoreKeys::TotalMoney,   StoreKeys::HeightRecord,  StoreKeys::OldHeightRecord, StoreKeys::CurrentWipeNew,
    StoreKeys::UpgrEarnings, StoreKeys::UpgrMining,    StoreKeys::UpgrFuel,        StoreKeys::UpgrFuel_Old,
    StoreKeys::UpgrSpeed,    StoreKeys::UpgrSpeed_Old,
};

// Built on first use, so `Current` gives the shipped set even before `Load` has run.
SaveProtection& Live() {
    static SaveProtection current = SaveProtection::Shipped();
    return current;
}

bool IsAscii(const std::string& s) {
    // Read as unsigned: where plain char is signed, bytes from 0x80 up would be negative and pass
    // the test.
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::string CheckPiece(const std::string& piece, size_t length, const std::string& what) {
    // Tested before the length, so that the byte count compared next is also the character count.
    // The messages give lengths, never the piece itself.
    if (!IsAscii(piece)) return what + " must be ASCII only";
    if (piece.size() != length)
        return what + " must be " + std::to_string(length) + " characters, not " +
               std::to_string(piece.size());
    return {};
}

// Reads a string member into `out`; an error for any other JSON type.
std::string TakeString(const nlohmann::json& object, const char* name, std::string* out,
                       const std::string& what) {
    auto it = object.find(name);
    // An absent member is no error and leaves `out` with the value it had.
    if (it == object.end()) return {};
    if (!it->is_string()) return what + " must be a string";
    *out = it->get<std::string>();
    return {};
}

}  // namespace

std::string_view StoreKeyOf(ProtectedValue value) {
    return kKeys[static_cast<size_t>(value)];
}

// The pairs stand in enum order. `Load` installs this set without calling `Validate` when there is
// no file, so a piece of the wrong length here would first show when a file leaves it out.
SaveProtection SaveProtection::Shipped() {
    SaveProtection p;
    // The values every installed game has written with; changing one here orphans those saves.
    p.m_pairs = {{
        {"Qm7#tR2vLx9!pZ4k", "aB3dE5"},
        {"h8Kd!2wPq6Ns@1Lz", "Kx7Lm2"},
        {"Zr5%yB3mTc8&Vq1x", "pQ9rS1"},
        {"Wp4^nJ7sGd2*Hk9a", "Tu4Vw8"},
        {"e3Lm9@Xq5Tz!8Rbv", "yZ6aB2"},
        {"m6Yc1#Fw4Ps7&Dkn", "Cd8Ef3"},
        {"f2Nh8!Qz6Wb3@Jtx", "gH1iJ7"},
        {"o9Gv3$Kr7Md1%Sxy5", "kL5mN9"},
        {"s5Tb2&Hn8Ly4*Qwc", "oP2qR4"},
        {"d7Pk4!Zm1Rv6#Gfa", "sT6uV0"},
    }};
    p.m_salt = "Lf0!Off#Salt$2x7Q";
    p.m_vectorTail = "Vt8#q2LmZ9";
    return p;
}

std::string SaveProtection::Validate() const {
    std::string e = CheckPiece(m_salt, kSaltLength, "the salt");
    if (e.empty()) e = CheckPiece(m_vectorTail, kVectorTailLength, "the second vector piece");
    // Stops at the first error, so the message names one piece. Index 7, `OldFuelUpdate`, needs 17
    // password characters; the other indexes need 16.
    for (size_t i = 0; i < kProtectedValueCount && e.empty(); ++i) {
        const std::string key(kKeys[i]);
        const size_t length = static_cast<ProtectedValue>(i) == ProtectedValue::OldFuelUpdate
                                  ? kLongPasswordLength
                                  : kPasswordLength;
        e = CheckPiece(m_pairs[i].password, length, "the password of \"" + key + "\"");
        if (e.empty())
            e = CheckPiece(m_pairs[i].vector, kVectorPieceLength, "the vector piece of \"" + key + "\"");
    }
    return e;
}

std::string SaveProtection::LoadText(std::string_view jsonText, std::string_view source) {
    const std::string where = "save protection setting " + std::string(source) + ": ";
    nlohmann::json doc;
    KitJson::ParseError parseError;
    // Only the position: the parser's message would quote the text, secrets included.
    if (!KitJson::Parse(jsonText, doc, &parseError))
        return where + "not valid JSON at " + parseError.Position();
    std::string error;
    if (!doc.is_object()) return where + "must be a JSON object";

    // Starts from the shipped set, not the live one: a member left out returns to its shipped
    // value even if an earlier load had changed it.
    SaveProtection next = Shipped();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& name = it.key();
        if (name == "salt") {
            error = TakeString(doc, "salt", &next.m_salt, "\"salt\"");
        } else if (name == "vectorTail") {
            error = TakeString(doc, "vectorTail", &next.m_vectorTail, "\"vectorTail\"");
        } else if (name == "values") {
            if (!it->is_object()) return where + "\"values\" must be an object";
            for (auto v = it->begin(); v != it->end() && error.empty(); ++v) {
                // The count serves as "not found", being one past the last valid index.
                size_t index = kProtectedValueCount;
                for (size_t i = 0; i < kProtectedValueCount; ++i)
                    if (kKeys[i] == v.key()) index = i;
                if (index == kProtectedValueCount)
                    return where + "\"values\" has no protected value \"" + v.key() + "\"";
                if (!v->is_object()) return where + "\"" + v.key() + "\" must be an object";
                for (auto m = v->begin(); m != v->end() && error.empty(); ++m) {
                    const std::string what = "\"" + v.key() + "\"." + m.key();
                    if (m.key() == "password")
                        error = TakeString(*v, "password", &next.m_pairs[index].password, what);
                    else if (m.key() == "vector")
                        error = TakeString(*v, "vector", &next.m_pairs[index].vector, what);
                    else
                        error = "unknown member " + what;
                }
            }
        } else {
            // A misspelt member would quietly keep a shipped value the saves were not written with.
            error = "unknown member \"" + name + "\"";
        }
        if (!error.empty()) return where + error;
    }
    // Lengths are checked on the merged set, once all members are in.
    error = next.Validate();
    if (!error.empty()) return where + error;
    // Reached only without errors, so a refused text leaves the live set untouched.
    Live() = std::move(next);
    return {};
}

std::string SaveProtection::Load(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // `exists` also answers false when the check itself fails; taking that for a missing file
        // would install the shipped keys over saves written with others.
        if (ec) return "save protection setting " + file.string() + ": cannot be checked: " + ec.message();
        Live() = Shipped();
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return "save protection setting " + file.string() + ": cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

const SaveProtection& SaveProtection::Current() {
    return Live();
}

void SaveProtection::ResetForTests() {
    // Copies already decrypted by `SaveManager` stay; its own `ResetForTests` drops them.
    Live() = Shipped();
}
