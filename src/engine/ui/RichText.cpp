/*
 * Turns marked-up text into runs of uniform style in two stages. Tokenize cuts the string into
 * text and well-formed tags, then marks the tags that pair up; Parse walks those tokens with a
 * stack of open styles and appends text to the runs. A tag without a partner passes through as
 * text. Tokens hold views into the caller's string, while the finished runs own their text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdint>

namespace eng::ui {
namespace {

enum class Kind { Text, Open, Close };

struct Token {
    Kind kind = Kind::Text;
    std::string_view raw;
    std::string_view name;
    std::string_view value;
    bool matched = false;
    // Parsed style of an opening tag.
    Color color;
    int size = 0;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseColor(std::string_view v, Color* out) {
    // The length check keeps a lone quote character from counting as both the opening and the
    // closing quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        // Alpha stays 1 when only six digits are given.
        float ch[4] = {1, 1, 1, 1};
        // Each step reads the two digits after i, and i / 2 is the channel: in #FF8000, i = 2
        // reads "80", so green becomes 128 / 255.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            const int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        *out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", {0, 0, 0, 1}},         {"blue", {0, 0, 1, 1}},
        {"cyan", {0, 1, 1, 1}},          {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"green", {0, 0.5f, 0, 1}},
        {"magenta", {1, 0, 1, 1}},       {"orange", {1, 165.0f / 255.0f, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    };
    for (const Named& n : kNames)
        if (n.name == v) {
            *out = n.color;
            return true;
        }
    return false;
}

// A tag between '<' and '>' that the markup knows, with a valid value.
bool ParseTag(Token& t) {
    std::string_view body = t.raw.substr(1, t.raw.size() - 2);
    if (!body.empty() && body[0] == '/') {
        t.kind = Kind::Close;
        t.name = body.substr(1);
        return t.name == "b" || t.name == "i" || t.name == "color" || t.name == "size";
    }
    t.kind = Kind::Open;
    const size_t eq = body.find('=');
    t.name = body.substr(0, eq);
    t.value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    // These two take no value, so <b=1> is refused and stays text.
    if (t.name == "b" || t.name == "i") return eq == std::string_view::npos;
    if (t.name == "color") return ParseColor(t.value, &t.color);
    if (t.name == "size") {
        const auto r = std::from_chars(t.value.data(), t.value.data() + t.value.size(), t.size);
        // The number must fill the whole value: "12px" stops early, an overflow sets ec, and zero
        // or a negative size fails the last test.
        return r.ec == std::errc() && r.ptr == t.value.data() + t.value.size() && t.size > 0;
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0, textStart = 0;
    auto flushText = [&](size_t end) {
        if (end <= textStart) return;
        Token t;
        t.raw = s.substr(textStart, end - textStart);
        out.push_back(t);
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = s.find('>', i + 1);
        const size_t nextOpen = s.find('<', i + 1);
        // Another '<' before the next '>' means this one cannot start a tag. In "a<<b>" the first
        // '<' stays text and the scan goes on to the second.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        Token tag;
        tag.raw = s.substr(i, close - i + 1);
        if (ParseTag(tag)) {
            flushText(i);
            out.push_back(tag);
            textStart = close + 1;
        }
        // A refused tag is skipped without moving textStart, so it remains part of the surrounding
        // text.
        i = close + 1;
    }
    flushText(s.size());
    // Pair the tags; anything left unpaired is shown as written.
    std::vector<size_t> open;
    for (size_t k = 0; k < out.size(); ++k) {
        if (out[k].kind == Kind::Open) {
            // A closing tag pairs with the innermost open tag or not at all. In "<b><i></b>" the
            // open <i> blocks </b>, so all three stay unmatched and are shown as written.
            open.push_back(k);
        } else if (out[k].kind == Kind::Close && !open.empty() && out[open.back()].name == out[k].name) {
            out[open.back()].matched = true;
            out[k].matched = true;
            open.pop_back();
        }
    }
    return out;
}

}  // namespace

std::vector<RichRun> RichText::Parse(std::string_view text) {
    std::vector<RichRun> runs;
    std::vector<const Token*> styles;
    auto current = [&] {
        RichRun r;
        // Styles run from outermost to innermost, so an inner colour or size replaces the outer
        // one.
        for (const Token* t : styles) {
            if (t->name == "b") r.bold = true;
            if (t->name == "i") r.italic = true;
            if (t->name == "color") {
                r.hasColor = true;
                r.color = t->color;
            }
            if (t->name == "size") r.size = t->size;
        }
        return r;
    };
    auto append = [&](std::string_view s) {
        if (s.empty()) return;
        RichRun style = current();
        if (!runs.empty()) {
            RichRun& last = runs.back();
            // Text that continues in the same style joins the last run, so an unpaired tag does
            // not split a run.
            if (last.bold == style.bold && last.italic == style.italic && last.hasColor == style.hasColor &&
                last.color == style.color && last.size == style.size) {
                last.text.append(s);
                return;
            }
        }
        style.text = std::string(s);
        runs.push_back(std::move(style));
    };
    const std::vector<Token> tokens = Tokenize(text);
    for (const Token& t : tokens) {
        if (t.kind == Kind::Text || !t.matched) {
            append(t.raw);
        } else if (t.kind == Kind::Open) {
            // The pointer stays valid because the token vector is not changed during the walk.
            styles.push_back(&t);
        } else {
            // Matched tags are properly nested, so the top of the stack is this tag's partner.
            styles.pop_back();
        }
    }
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    // Going through Parse keeps unpaired tags in the result, just as the label shows them.
    for (const RichRun& r : Parse(text)) out += r.text;
    return out;
}

}  // namespace eng::ui
