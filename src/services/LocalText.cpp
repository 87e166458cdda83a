/*
 * Holds the current language's texts in a map and answers lookups from it. Changing the language
 * loads the resource, splits it with CSVReader, turns the grid into the map with BuildTable and
 * stores the name. Lookups do not fail: an absent table or key gives a bracketed marker that shows
 * up in the label.
 */
#include "services/LocalText.h"

#include "data/StoreKeys.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Store.h"
#include "platform/Device.h"

void LocalText::Localization(const std::string& name) {
    Single()->SetLocalization(name);
}

void LocalText::Awake() {
    eng::DontDestroyOnLoad(gameObject());
    const std::string device = Device::Get().SystemLanguage();
    SetLocalization(device);
    // The stored choice, which the line above has just written: the device language wins at
    // every start.
    SetLocalization(eng::Store::GetString(StoreKeys::Localization, device));
    LoadTable();
}

void LocalText::SetLocalization(const std::string& name) {
    s_localization = name;
    // This may turn s_localization into "English", while the line below still stores the name that
    // was asked for.
    LoadTable();
    eng::Store::SetString(StoreKeys::Localization, name);
}

void LocalText::LoadTable() {
    std::optional<std::string> text = eng::Resources::LoadText(LocalizationPath + s_localization);
    if (!text && s_localization != "English") {
        s_localization = "English";
        // A language without a table reads the English one rather than keys in brackets.
        text = eng::Resources::LoadText(LocalizationPath + s_localization);
    }
    // When the English table is missing too, the library is emptied and lookups answer with the
    // key in brackets.
    if (text)
        localizationLibrary = BuildTable(CSVReader::SplitCsvGrid(*text));
    else
        localizationLibrary.reset();
}

std::unordered_map<std::string, std::string> LocalText::BuildTable(const CSVReader::Grid& grid) {
    std::unordered_map<std::string, std::string> table;
    if (grid.empty()) return table;
    const CSVReader::Column& keys = grid[0];
    for (size_t line = 1; line < keys.size(); ++line) {
        const std::optional<std::string>& key = keys[line];
        if (!key || key->empty()) continue;
        for (size_t column = 1; column < grid.size(); ++column) {
            // The columns of a split grid are equally long, so a line index taken from the keys is
            // valid in each of them.
            const std::optional<std::string>& text = grid[column][line];
            if (!text || text->empty()) continue;
            // This also catches a second filled cell on the same line: with a key followed by A
            // and B, A is kept and B is logged.
            if (table.count(*key)) {
                eng::Log::Error("Key " + *key + " already exist");
                continue;
            }
            table.emplace(*key, *text);
        }
    }
    return table;
}

std::string LocalText::GetTextByKey(std::string_view key) const {
    if (key.empty() || s_localization.empty()) return "[EMPTY]";
    std::string answer = "[ERROR KEY " + std::string(key) + "]";
    if (localizationLibrary) {
        const auto found = localizationLibrary->find(std::string(key));
        if (found != localizationLibrary->end()) answer = found->second;
    }
    size_t at = 0;
    // The tables spell a line break as a backslash and an n. The two characters become one, so a
    // step of one moves past it.
    while ((at = answer.find("\\n", at)) != std::string::npos) {
        answer.replace(at, 2, "\n");
        ++at;
    }
    return answer;
}
