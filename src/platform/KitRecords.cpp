/*
 * Fills settings records from JSON text. OverwriteFromText parses the text, Overwrite matches the
 * document's members by name, and ApplyRecord asks each record for its field list and writes
 * through the pointers in it, going down into nested records. Text that does not parse changes
 * nothing. Once it has parsed, values are applied one by one: an unsuitable one is logged and
 * skipped, and the ones around it still take effect.
 */
#include "platform/KitRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

using nlohmann::json;

// Points m_collecting at a local list while Declare runs, so the DeclareField calls made there
// append to it. The entries hold raw pointers to the declared fields and must not outlive them.
// Resetting m_collecting keeps later calls from writing to a list that is gone.
std::vector<KitField> KitServerObject::DeclaredFields() {
    std::vector<KitField> fields;
    m_collecting = &fields;
    Declare();
    m_collecting = nullptr;
    return fields;
}

// Outside DeclaredFields m_collecting is null and the call does nothing. The type tag has to match
// the parameter's type, since ApplyRecord casts the untyped target by the tag alone.
void KitServerObject::DeclareField(std::string_view serverKey, std::string_view fieldName, int32_t& field) {
    if (m_collecting) m_collecting->push_back({serverKey, fieldName, KitField::Type::Int, &field});
}
void KitServerObject::DeclareField(std::string_view serverKey, std::string_view fieldName, float& field) {
    if (m_collecting) m_collecting->push_back({serverKey, fieldName, KitField::Type::Float, &field});
}
void KitServerObject::DeclareField(std::string_view serverKey, std::string_view fieldName, bool& field) {
    if (m_collecting) m_collecting->push_back({serverKey, fieldName, KitField::Type::Bool, &field});
}
void KitServerObject::DeclareField(std::string_view serverKey, std::string_view fieldName,
                                   KitServerObject& record) {
    // The address is stored as a KitServerObject pointer, the very type ApplyRecord casts back to;
    // a derived pointer could differ from it.
    if (m_collecting) m_collecting->push_back({serverKey, fieldName, KitField::Type::Record, &record});
}

namespace KitJson {
namespace {

// The DOM builder, told not to throw: the first syntax error is kept with its position instead.
class QuietDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    explicit QuietDomParser(json& out) : json_sax_dom_parser(out, false) {}
    // sax_parse is a template over the handler's type, so this replaces the base method without
    // being virtual, as long as the handler is passed as a QuietDomParser. Returning false ends
    // the parse.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        failed = true;
        offset = position;
        message = ex.what();
        return false;
    }
    bool failed = false;
    std::size_t offset = 0;
    std::string message;
};

void Warn(std::string_view source, const std::string& path, const char* what) {
    eng::Log::Warning(std::string(source) + ": " + path + " " + what + "; it keeps its value");
}

void ApplyRecord(KitServerObject& record, const json& object, const std::string& path,
                 std::string_view source) {
    for (const KitField& f : record.DeclaredFields()) {
        // Keys are looked up by fieldName; serverKey plays no part here. A key that is absent
        // leaves the field as it was, without a warning.
        auto it = object.find(f.fieldName);
        if (it == object.end()) continue;
        const json& v = *it;
        const std::string fieldPath = path + "." + std::string(f.fieldName);
        switch (f.type) {
            case KitField::Type::Int: {
                constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
                constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
                // Unsigned has to be tested first, because is_number_integer is true for unsigned
                // values as well. Read as int64_t, 18446744073709551615 would turn into -1 and
                // pass the range check.
                if (v.is_number_unsigned()) {
                    const auto u = v.get<uint64_t>();
                    if (u <= static_cast<uint64_t>(kMax))
                        *static_cast<int32_t*>(f.target) = static_cast<int32_t>(u);
                    else
                        Warn(source, fieldPath, "is out of the 32-bit range");
                } else if (v.is_number_integer()) {
                    const auto i = v.get<int64_t>();
                    if (i >= kMin && i <= kMax)
                        *static_cast<int32_t*>(f.target) = static_cast<int32_t>(i);
                    else
                        Warn(source, fieldPath, "is out of the 32-bit range");
                } else if (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>()) {
                    // JSON has one kind of number: 5.0 is the whole number 5.
                    const double d = v.get<double>();
                    // Checked before the cast, since converting a double outside the range to
                    // int32_t is undefined. Both limits are exact as doubles: 2147483647.0 is
                    // taken, 2147483648.0 is not.
                    if (d >= static_cast<double>(kMin) && d <= static_cast<double>(kMax))
                        *static_cast<int32_t*>(f.target) = static_cast<int32_t>(d);
                    else
                        Warn(source, fieldPath, "is out of the 32-bit range");
                } else {
                    Warn(source, fieldPath, "is not a whole number");
                }
                break;
            }
            case KitField::Type::Float: {
                if (!v.is_number()) {
                    Warn(source, fieldPath, "is not a number");
                    break;
                }
                // A number such as 1e39 fits a double but becomes infinity as a float, which the
                // finite check then rejects.
                const auto value = static_cast<float>(v.get<double>());
                if (std::isfinite(value))
                    *static_cast<float*>(f.target) = value;
                else
                    Warn(source, fieldPath, "is out of the float range");
                break;
            }
            case KitField::Type::Bool:
                if (v.is_boolean())
                    *static_cast<bool*>(f.target) = v.get<bool>();
                else
                    Warn(source, fieldPath, "is not true or false");
                break;
            case KitField::Type::Record:
                if (v.is_object())
                    ApplyRecord(*static_cast<KitServerObject*>(f.target), v, fieldPath, source);
                else
                    Warn(source, fieldPath, "is not an object");
                break;
        }
    }
}

}  // namespace

// Makes text fit for one log line: line breaks, quotes, backslashes and bytes outside printable
// ASCII are escaped. The limit counts input bytes, so the result can be up to four times as long,
// plus the dots that mark a cut.
std::string EscapedExcerpt(std::string_view bytes, size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        // Unsigned, so that bytes from 0x80 up do not turn negative and index outside kHex. The
        // byte 0xc3 gives 12 and 3, written as \xc3.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (bytes.size() > limit) out += "...";
    return out;
}

std::string ParseError::Position() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool Parse(std::string_view text, json& out, ParseError* error) {
    // Built apart from the caller's value, so a failed parse leaves `out` untouched.
    json result;
    QuietDomParser parser(result);
    const bool ok = json::sax_parse(text.begin(), text.end(), &parser) && !parser.failed;
    if (!ok) {
        if (error) {
            // The parser counts the offending character too.
            const size_t end = std::min(parser.offset > 0 ? parser.offset - 1 : 0, text.size());
            error->line = 1;
            error->column = 1;
            for (size_t i = 0; i < end; ++i) {
                if (text[i] == '\n') {
                    ++error->line;
                    error->column = 1;
                } else {
                    ++error->column;
                }
            }
            // The parser's message quotes what it last read, which may be any part of the file.
            std::string detail = parser.message;
            const size_t quoted = detail.find("; last read");
            if (quoted != std::string::npos) detail.resize(quoted);
            // The library puts a bracketed label before its message; erasing up to two past the
            // bracket's index takes the following space too.
            const size_t label = detail.find("] ");
            if (label != std::string::npos && detail.starts_with("[json.exception"))
                detail.erase(0, label + 2);
            error->detail =
                detail.empty() ? std::string("the text is not valid JSON") : EscapedExcerpt(detail, 160);
            constexpr size_t kAround = 24;
            // With end = 100 in a long text the excerpt covers bytes 76 to 123; with end = 10 it
            // starts at 0. As end never exceeds the text's size, substr cannot throw. The piece is
            // at most as long as the limit passed on, so no dots are added.
            const size_t from = end > kAround ? end - kAround : 0;
            error->excerpt =
                EscapedExcerpt(text.substr(from, std::min(text.size() - from, 2 * kAround)), 2 * kAround);
        }
        return false;
    }
    out = std::move(result);
    return true;
}

void Overwrite(KitSettingsDocument& document, const json& value, std::string_view source) {
    if (!value.is_object()) {
        eng::Log::Warning(std::string(source) + ": the settings are not a JSON object; nothing changed");
        return;
    }
    // Driven by the document's members, so keys in the JSON that match none of them are ignored.
    for (const KitSettingsDocument::Member& m : document.Members()) {
        auto it = value.find(m.fieldName);
        if (it == value.end()) continue;
        if (it->is_object())
            ApplyRecord(*m.record, *it, std::string(m.fieldName), source);
        else
            Warn(source, std::string(m.fieldName), "is not an object");
    }
}

bool OverwriteFromText(KitSettingsDocument& document, std::string_view text, std::string_view source) {
    json value;
    ParseError error;
    if (!Parse(text, value, &error)) {
        eng::Log::Error(std::string(source) + ": the settings do not parse at " + error.Position() +
                        ", near \"" + error.excerpt + "\" (" + error.detail + "); nothing changed");
        return false;
    }
    // From here the result is true whatever was applied: it reports that the text parsed, and a
    // top-level array, for example, changes nothing but still gives true.
    Overwrite(document, value, source);
    return true;
}

}  // namespace KitJson
