/*
 * Collects the fields of one JSON object in m_body, without the outer braces, which str() adds.
 * The typed methods call Key for the comma, name and colon, append their value and return the same
 * object for chaining: Int("a", 1).Bool("b", true) gives {"a":1,"b":true}. Names are not checked
 * for duplicates.
 */
#include "game/JsonLine.h"

#include <cmath>
#include <cstdio>

void JsonLine::Key(std::string_view key) {
    // An empty body means no field yet, so the first one gets no comma.
    if (!m_body.empty()) m_body += ',';
    m_body += Quote(key);
    m_body += ':';
}

std::string JsonLine::Quote(std::string_view s) {
    std::string out = "\"";
    // Unsigned matters: as negative chars, UTF-8 bytes from 0x80 up would pass the c < 0x20 test
    // and be escaped instead of copied.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string JsonLine::FloatText(float v) {
    // JSON has no notation for NaN or infinity.
    if (std::isnan(v) || std::isinf(v)) return "null";
    char buf[32];
    // For example, 0.1f is written as 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

JsonLine& JsonLine::Int(std::string_view key, int64_t v) {
    Key(key);
    m_body += std::to_string(v);
    return *this;
}
JsonLine& JsonLine::Float(std::string_view key, float v) {
    Key(key);
    m_body += FloatText(v);
    return *this;
}
JsonLine& JsonLine::Bool(std::string_view key, bool v) {
    Key(key);
    m_body += v ? "true" : "false";
    return *this;
}
JsonLine& JsonLine::String(std::string_view key, std::string_view v) {
    Key(key);
    m_body += Quote(v);
    return *this;
}
JsonLine& JsonLine::Object(std::string_view key, const JsonLine& v) {
    Key(key);
    // Takes the text as it is now; later changes to v do not show. An empty v gives {}.
    m_body += v.str();
    return *this;
}
JsonLine& JsonLine::StringArray(std::string_view key, const std::vector<std::string>& v) {
    Key(key);
    m_body += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        // The comma goes before each element but the first, so an empty vector gives [].
        if (i) m_body += ',';
        m_body += Quote(v[i]);
    }
    m_body += ']';
    return *this;
}

JsonLine& JsonLine::ObjectArray(std::string_view key, const std::vector<JsonLine>& v) {
    Key(key);
    m_body += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) m_body += ',';
        m_body += v[i].str();
    }
    m_body += ']';
    return *this;
}

JsonLine& JsonLine::FloatArray(std::string_view key, const std::vector<float>& v) {
    Key(key);
    m_body += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) m_body += ',';
        m_body += FloatText(v[i]);
    }
    m_body += ']';
    return *this;
}
