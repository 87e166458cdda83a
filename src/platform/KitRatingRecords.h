#pragma once
// When the local kit's rating prompt may show, as a platform's review prompt decides it: once the
// player rated, never again; otherwise at most once per kDays days and kStarts starts of the game.
// The counts live in the kit's own records file in the data folder, apart from the game's save.
#include <cstdint>
#include <filesystem>
#include <optional>

class KitRatingRecords {
public:
    static constexpr const char* kFile = "services-kit-records.json";
    static constexpr int kDays = 3;
    static constexpr int kStarts = 3;

    // Reads the records of `dataDir` (empty: kept in memory only) and counts this start.
    void Start(const std::filesystem::path& dataDir);
    // True when the prompt may show at `nowSeconds` (Unix time); the showing is then recorded.
    bool TakeShowing(int64_t nowSeconds);
    // The player rated: the prompt never shows again.
    void Rated();

    bool rated() const { return m_rated; }
    int startsSinceShown() const { return m_startsSinceShown; }

private:
    void Save() const;

    std::filesystem::path m_file;
    bool m_rated = false;
    std::optional<int64_t> m_lastShown;
    int m_startsSinceShown = 0;
};
