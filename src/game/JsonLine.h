#pragma once
// A one-line JSON writer with fields in insertion order. 32-bit floats are written with nine
// significant digits so that they read back to the same value.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonLine {
public:
    JsonLine& Int(std::string_view key, int64_t v);
    JsonLine& Float(std::string_view key, float v);
    JsonLine& Bool(std::string_view key, bool v);
    JsonLine& String(std::string_view key, std::string_view v);
    JsonLine& Object(std::string_view key, const JsonLine& v);
    JsonLine& StringArray(std::string_view key, const std::vector<std::string>& v);
    JsonLine& ObjectArray(std::string_view key, const std::vector<JsonLine>& v);
    JsonLine& FloatArray(std::string_view key, const std::vector<float>& v);
    std::string str() const { return "{" + m_body + "}"; }

    static std::string Quote(std::string_view s);
    static std::string FloatText(float v);

private:
    void Key(std::string_view key);
    std::string m_body;
};
