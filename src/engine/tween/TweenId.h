#pragma once
// The id a tween or sequence carries so that it can be killed by name later: nothing, an integer
// (an object's instance id, say) or a text. An integer never equals a text, even "5" and 5.
#include <string>
#include <string_view>

namespace eng::tween {

class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : m_kind(Kind::Int), m_int(value) {}
    TweenId(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    TweenId(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    // A null text is no id at all.
    TweenId(const char* text) : m_kind(text ? Kind::Text : Kind::None), m_text(text ? text : "") {}

    bool Empty() const { return m_kind == Kind::None; }
    bool operator==(const TweenId& o) const {
        if (m_kind != o.m_kind) return false;
        switch (m_kind) {
            case Kind::None:
                return true;
            case Kind::Int:
                return m_int == o.m_int;
            case Kind::Text:
                return m_text == o.m_text;
        }
        return false;
    }
    // For log lines.
    std::string ToString() const {
        switch (m_kind) {
            case Kind::None:
                return "(no id)";
            case Kind::Int:
                return std::to_string(m_int);
            case Kind::Text:
                return "\"" + m_text + "\"";
        }
        return {};
    }

private:
    enum class Kind : unsigned char { None, Int, Text };
    Kind m_kind = Kind::None;
    int m_int = 0;
    std::string m_text;
};

}  // namespace eng::tween
