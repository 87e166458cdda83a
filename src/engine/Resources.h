#pragma once
// Text resources by path, as the game names them ("Localization/English"): a file under the
// resource folder with the extension ".csv" or ".txt". Paths are made of letters, digits, '_',
// '-', '.' and '/' separators; anything that could leave the folder ("..", an absolute path, a
// backslash) is refused, so names from the store or the device cannot reach other files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Resources {
public:
    // The text of the resource, or nullopt when there is none (or the path is refused).
    static std::optional<std::string> LoadText(std::string_view path);
    static bool Exists(std::string_view path);
    static bool IsValidPath(std::string_view path);

    // The resource folder; the game's assets unless a test points it elsewhere.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
};

}  // namespace eng
