/*
 * Finds and reads text files below one root folder from names without an extension. LoadText and
 * Exists share the lookup in FileFor, which has IsValidPath check the name before it touches the
 * file system. Nothing is cached, so a new root or a changed file shows in the next call.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>

namespace eng {

namespace {

std::filesystem::path& RootPath() {
#ifdef LIFTOFF_ASSET_DIR
    static std::filesystem::path root = LIFTOFF_ASSET_DIR;
#else
    static std::filesystem::path root = "assets";
#endif
    return root;
}

std::optional<std::filesystem::path> FileFor(std::string_view path) {
    if (!Resources::IsValidPath(path)) return std::nullopt;
    // With both files present, ".csv" wins. The extension is appended as text, so a dot in the
    // name survives: "a.b" becomes "a.b.csv".
    for (const char* extension : {".csv", ".txt"}) {
        std::filesystem::path file = RootPath() / (std::string(path) + extension);
        // With an error code the check returns false on a file system error instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

}  // namespace

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    size_t segmentStart = 0;
    // Runs one step past the end so that the last segment is checked too. "a/../b" is refused at
    // index 4, where the segment is "..", and "a//b" at index 2, where it is empty.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string_view segment = path.substr(segmentStart, i - segmentStart);
            if (segment.empty() || segment == "." || segment == "..") return false;
            segmentStart = i + 1;
            continue;
        }
        const char c = path[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = FileFor(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Resources::Exists(std::string_view path) {
    return FileFor(path).has_value();
}

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    return RootPath();
}

}  // namespace eng
