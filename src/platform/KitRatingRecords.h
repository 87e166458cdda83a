#pragma once
// When the local kit's rating prompt may show, as a platform's review prompt decides it: once the
// player rated, never again. The first prompt waits until the player has come back (the third
// start, a day after the first); after that, at most once per kDays days and kStarts starts of the
// game. The counts live in the kit's own records file in the data folder, apart from the game's
// save.
#include <cstdint>
#include <filesystem>
#include <optional>

class KitRatingRecords {
public:
    static constexpr const char* kFile = "services-kit-records.json";
    static constexpr int kDays = 3;
    static constexpr int kStarts = 3;
    // Seconds from the first start before the first prompt.
    static constexpr int64_t kFirstWait = 24 * 3600;
    // A stamp (Unix seconds) outside 0 .. the end of the year 9999 is damage, not a date.
    static constexpr int64_t kLatestStamp = 253402300799;
    // More starts than this is damage, not play.
    static constexpr int kMostStarts = 1000000;

    // Reads the records of `dataDir` (empty: kept in memory only), counts this start at
    // `nowSeconds` (Unix time) and writes them back. A file that does not parse starts over; a field
    // of the wrong type or out of its range gets a warning naming it and its default (a stamp:
    // now); every other field is kept.
    void Start(const std::filesystem::path& dataDir, int64_t nowSeconds);
    // True when the prompt may show at `nowSeconds` (Unix time); the showing is then recorded.
    bool TakeShowing(int64_t nowSeconds);
    // The player rated: the prompt never shows again.
    void Rated();

    bool rated() const { return m_rated; }
    int startsSinceShown() const { return m_startsSinceShown; }
    std::optional<int64_t> lastShown() const { return m_lastShown; }
    int64_t firstStart() const { return m_firstStart; }

private:
    void Save() const;

    std::filesystem::path m_file;
    bool m_rated = false;
    std::optional<int64_t> m_lastShown;
    int64_t m_firstStart = 0;
    int m_startsSinceShown = 0;
};
