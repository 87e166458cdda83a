#pragma once
// The game's own text tables, one resource per language at "Localization/" + the language's
// English name ("Localization/German"), chosen by the device language with English as the
// fallback. Persists across scene loads and loads its table once; the localised labels ask it for
// their texts by key.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frame/MonoSingleton.h"
#include "services/CSVReader.h"

class LocalText : public MonoSingleton<LocalText> {
public:
    static inline const std::string LocalizationPath = "Localization/";

    // The current language name; "English" until the component is created.
    static const std::string& Localization() { return s_localization; }
    // Switches the language: loads its table (English when it has none) and stores the name
    // under "localization".
    static void Localization(const std::string& name);

    void Awake() override;

    // The current table's text for `key`, "\n" pairs turned into line breaks; "[EMPTY]" for an
    // empty key, "[ERROR KEY key]" for a key the table lacks.
    std::string GetTextByKey(std::string_view key) const;

    // Builds a table from a split grid: column 0 of every line after the header is the key, the
    // first non-empty later cell its text. A key met again is logged and keeps its first text.
    static std::unordered_map<std::string, std::string> BuildTable(const CSVReader::Grid& grid);

    bool HasTable() const { return localizationLibrary.has_value(); }
    size_t TableSize() const { return localizationLibrary ? localizationLibrary->size() : 0; }

    // Back to the state before the first creation (tests).
    static void ResetForTests() { s_localization = "English"; }

    std::optional<std::unordered_map<std::string, std::string>> localizationLibrary;

private:
    void SetLocalization(const std::string& name);
    // The table of the current name, or the English one (the name then becomes "English").
    void LoadTable();

    static inline std::string s_localization = "English";
};
