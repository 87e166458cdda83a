#pragma once
// URL escaping as form data does it: UTF-8 bytes percent-encoded (upper-case hex) except letters,
// digits and "-_.~", a space becoming "+".
#include <string>
#include <string_view>

namespace eng {

class Url {
public:
    static std::string Escape(std::string_view text);
};

}  // namespace eng
