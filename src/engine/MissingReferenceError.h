#pragma once
// Errors the engine raises into a callback it runs; it catches them at the callback's boundary
// and logs them, so a missing reference ends that callback instead of the process.
#include <stdexcept>
#include <string>

namespace eng {

class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
