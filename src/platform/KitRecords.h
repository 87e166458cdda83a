#pragma once
// The services kit's record layer: the bases of the settings documents it delivers, the way a
// record declares its fields, and the overwrite of a live document from JSON text by field name.
// The kit itself never knows the game's record types; it only walks what they declare.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class KitServerObject;

// One declared field: the server key the kit's server layer knows it by, the field name the live
// JSON text uses, and where it lives. Collected fresh at every walk, so it never outlives a call.
struct KitField {
    enum class Type { Int, Float, Bool, Record };
    std::string_view serverKey;
    std::string_view fieldName;
    Type type;
    void* target;
};

// Base of every record of the kit's server-object layer.
class KitServerObject {
public:
    virtual ~KitServerObject() = default;
    // Every field, in field order, as the declaration hook names it.
    std::vector<KitField> DeclaredFields();

protected:
    // The declaration hook: calls DeclareField once per field, in field order.
    virtual void Declare() = 0;
    void DeclareField(std::string_view serverKey, std::string_view fieldName, int32_t& field);
    void DeclareField(std::string_view serverKey, std::string_view fieldName, float& field);
    void DeclareField(std::string_view serverKey, std::string_view fieldName, bool& field);
    void DeclareField(std::string_view serverKey, std::string_view fieldName, KitServerObject& record);

private:
    std::vector<KitField>* m_collecting = nullptr;
};

// Base of a per-game settings document: a root that holds records by field name and declares no
// server keys of its own.
class KitSettingsDocument {
public:
    virtual ~KitSettingsDocument() = default;
    struct Member {
        std::string_view fieldName;
        KitServerObject* record;
    };
    virtual std::vector<Member> Members() = 0;
};

namespace KitJson {

// Where JSON text stopped parsing. `detail` is the parser's own message with the text it quotes cut
// off; `excerpt` is a few bytes around the error, escaped so that no raw byte of a bad file ever
// reaches a log. Leave both out where the text may hold secrets.
struct ParseError {
    size_t line = 0;
    size_t column = 0;
    std::string detail;
    std::string excerpt;
    // "line L, column C"
    std::string Position() const;
};

// `bytes` with every byte outside printable ASCII (and the quote and backslash) escaped, cut to
// `limit` bytes of input with "..." after.
std::string EscapedExcerpt(std::string_view bytes, size_t limit);

// Parses JSON text without throwing.
bool Parse(std::string_view text, nlohmann::json& out, ParseError* error);

// Applies a JSON object to the document: a member sets the field of the same name (case and
// all), nested objects change the fields of the existing nested records, missing members leave
// their fields alone, unknown members are ignored, and a member of the wrong JSON type keeps its
// field's value (logged as a warning naming the field, `source` first).
void Overwrite(KitSettingsDocument& document, const nlohmann::json& value, std::string_view source);

// Parse and overwrite. Text that does not parse is logged with its position and changes nothing.
bool OverwriteFromText(KitSettingsDocument& document, std::string_view text, std::string_view source);

}  // namespace KitJson
