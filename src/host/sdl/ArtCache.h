#pragma once
// The window's art as an earlier run of this very build painted it, kept in one file in the data
// folder, so a start does not paint again what it painted last time. The file is only trusted
// entry by entry: it must be of this build (its build id), and each sprite's pixels must match
// the hash stored beside them and the size the sprite has now. Anything else (a damaged, cut-short
// or foreign file) is a miss: the sprite is painted as if there were no file, and the file is
// written anew once everything has been painted.
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Sprite.h"

class ArtCache : public eng::Sprites::PaintStore {
public:
    // `buildKey` empty: no file is read or written.
    ArtCache(std::string path, std::string buildKey);
    ~ArtCache() override;
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    bool Fetch(eng::Sprite& sprite) override;
    void Keep(const eng::Sprite& sprite) override;
    bool FetchesOnAnyThread() const override { return true; }
    // Once all due art is painted: writes the file anew (in the background) when something was
    // painted rather than read from it.
    void SaveIfChanged();

    // This program's build id (hex), or "" when it has none.
    static std::string ProgramBuildKey();
    // The hash kept beside each sprite's pixels.
    static uint64_t Hash(const uint8_t* data, size_t size);

    size_t fetched() const;
    size_t painted() const;

private:
    struct Entry {
        int width = 0, height = 0;
        uint64_t hash = 0;
        uint64_t offset = 0;
    };
    void Load();
    // Warns of a damaged file once, on the thread that made the cache. Under m_mutex.
    void ReportDamageHere();

    std::string m_path, m_key;
    std::thread::id m_owner = std::this_thread::get_id();
    // Guards everything below but the writer (Fetch is called on the painters' threads too).
    mutable std::mutex m_mutex;
    std::ifstream m_file;
    std::map<std::string, Entry> m_entries;
    // Names of every sprite that went through here, painted or read, in order: what the next file holds.
    std::vector<std::string> m_names;
    size_t m_fetched = 0, m_painted = 0;
    bool m_damaged = false;
    bool m_damageToReport = false;  // a read found the file damaged; not warned of yet
    std::thread m_writer;
};
