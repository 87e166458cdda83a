#include "host/sdl/ArtCache.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/BehindFrames.h"
#include "engine/Log.h"

namespace {

constexpr char kMagic[8] = {'L', 'O', 'F', 'T', 'A', 'R', 'T', '1'};
// Bounds a sane file keeps; past them it is not ours (or damaged) and is not read further.
constexpr uint32_t kMaxEntries = 100000, kMaxName = 1024, kMaxKey = 256;
constexpr int kMaxSide = 16384;

template <class T>
bool ReadPod(std::istream& in, T* v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(v), sizeof(T)));
}
template <class T>
void WritePod(std::ostream& out, const T& v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof(T));
}
bool ReadString(std::istream& in, uint32_t max, std::string* s) {
    uint32_t n = 0;
    if (!ReadPod(in, &n) || n > max) return false;
    s->resize(n);
    return n == 0 || static_cast<bool>(in.read(s->data(), n));
}
void WriteString(std::ostream& out, const std::string& s) {
    WritePod(out, static_cast<uint32_t>(s.size()));
    out.write(s.data(), static_cast<std::streamsize>(s.size()));
}

// A sprite to write, held so it stays while the writer reads it. Its pixels are read on the
// writer's thread, not copied on the game's: painted art is never painted again in a run (it is
// replaced under its name by a new sprite instead), so the game only reads them meanwhile.
struct Snapshot {
    std::string name;
    std::shared_ptr<const eng::Sprite> sprite;
    const std::vector<uint8_t>& pixels() const { return sprite->pixels(); }
};

// Writes the whole file next to its place, then moves it there, so a reader never sees half of it.
void WriteFile(const std::string& path, const std::string& key, const std::vector<Snapshot>& shots) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(kMagic, sizeof kMagic);
        WriteString(out, key);
        WritePod(out, static_cast<uint32_t>(shots.size()));
        uint64_t offset = sizeof kMagic + 4 + key.size() + 4;
        for (const Snapshot& s : shots) offset += 4 + s.name.size() + 4 + 4 + 8 + 8;
        for (const Snapshot& s : shots) {
            WriteString(out, s.name);
            WritePod(out, static_cast<int32_t>(s.sprite->width()));
            WritePod(out, static_cast<int32_t>(s.sprite->height()));
            WritePod(out, ArtCache::Hash(s.pixels().data(), s.pixels().size()));
            WritePod(out, offset);
            offset += s.pixels().size();
        }
        for (const Snapshot& s : shots)
            out.write(reinterpret_cast<const char*>(s.pixels().data()),
                      static_cast<std::streamsize>(s.pixels().size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(tmp.c_str());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::remove(tmp.c_str());
}

int FindBuildId(struct dl_phdr_info* info, size_t, void* data) {
    // The first object listed is the program itself.
    auto* out = static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* p = reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr);
        const uint8_t* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
            const uint8_t* name = p + sizeof(ElfW(Nhdr));
            const uint8_t* desc = name + ((note->n_namesz + 3) & ~3u);
            if (desc + note->n_descsz > end) break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                static const char hex[] = "0123456789abcdef";
                for (uint32_t k = 0; k < note->n_descsz; ++k) {
                    out->push_back(hex[desc[k] >> 4]);
                    out->push_back(hex[desc[k] & 15]);
                }
                return 1;
            }
            p = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 1;
}

}  // namespace

ArtCache::ArtCache(std::string path, std::string buildKey)
    : m_path(std::move(path)), m_key(std::move(buildKey)) {
    if (!m_key.empty()) Load();
}

ArtCache::~ArtCache() {
    if (m_writer.joinable()) m_writer.join();
}

std::string ArtCache::ProgramBuildKey() {
    std::string key;
    dl_iterate_phdr(FindBuildId, &key);
    return key;
}

uint64_t ArtCache::Hash(const uint8_t* data, size_t size) {
    // 64-bit multiply-xorshift over 8-byte words: a damaged file is what it must catch, at the speed
    // of reading memory.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ (size * 0xff51afd7ed558ccdull);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0xbf58476d1ce4e5b9ull;
        h ^= h >> 31;
    }
    for (; i < size; ++i) h = (h ^ data[i]) * 0x94d049bb133111ebull;
    h ^= h >> 29;
    return h;
}

void ArtCache::Load() {
    std::error_code ec;
    const auto size = std::filesystem::file_size(m_path, ec);
    if (ec) return;  // no file yet: every sprite is painted
    m_file.open(m_path, std::ios::binary);
    char magic[sizeof kMagic];
    std::string key;
    uint32_t count = 0;
    bool ok = m_file && m_file.read(magic, sizeof magic) && std::memcmp(magic, kMagic, sizeof magic) == 0 &&
              ReadString(m_file, kMaxKey, &key) && ReadPod(m_file, &count) && count <= kMaxEntries;
    // Another build's art (or no art at all): painted again, and the file replaced.
    if (ok && key != m_key) ok = false;
    for (uint32_t i = 0; ok && i < count; ++i) {
        std::string name;
        int32_t w = 0, h = 0;
        Entry e;
        ok = ReadString(m_file, kMaxName, &name) && ReadPod(m_file, &w) && ReadPod(m_file, &h) &&
             ReadPod(m_file, &e.hash) && ReadPod(m_file, &e.offset) && w > 0 && h > 0 && w <= kMaxSide &&
             h <= kMaxSide && e.offset <= size && static_cast<uint64_t>(w) * h * 4 <= size - e.offset;
        if (!ok) break;
        e.width = w;
        e.height = h;
        m_entries[name] = e;
    }
    if (!ok) {
        m_entries.clear();
        m_file.close();
        m_damaged = true;
    }
}

bool ArtCache::Fetch(eng::Sprite& sprite) {
    // Any thread: the painters read copies of sprites here while the game's thread may read too.
    // The file is read under the lock; the pixels are checked outside it.
    std::vector<uint8_t> px;
    Entry e;
    bool read = false;
    {
        std::lock_guard lock(m_mutex);
        ReportDamageHere();
        auto it = m_entries.find(sprite.name());
        if (it == m_entries.end()) return false;
        e = it->second;
        m_entries.erase(it);  // read once; a sprite painted again later is painted by its painter
        if (e.width != sprite.width() || e.height != sprite.height()) return false;
        px.resize(static_cast<size_t>(e.width) * e.height * 4);
        m_file.clear();
        read = m_file.seekg(static_cast<std::streamoff>(e.offset)) &&
               m_file.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()));
    }
    if (!read || Hash(px.data(), px.size()) != e.hash) {
        std::lock_guard lock(m_mutex);
        if (!m_damaged) m_damageToReport = true;
        m_damaged = true;
        ReportDamageHere();
        return false;
    }
    std::vector<uint8_t>& dst = sprite.mutablePixels();
    if (dst.size() != px.size()) return false;
    dst.swap(px);
    std::lock_guard lock(m_mutex);
    m_names.push_back(sprite.name());
    ++m_fetched;
    return true;
}

void ArtCache::ReportDamageHere() {
    // The log's listeners live on the game's thread: a painter's thread leaves the warning to it.
    if (!m_damageToReport || std::this_thread::get_id() != m_owner) return;
    m_damageToReport = false;
    eng::Log::Warning("The art cache " + m_path + " is damaged; its art is painted again");
}

void ArtCache::Keep(const eng::Sprite& sprite) {
    std::lock_guard lock(m_mutex);
    ReportDamageHere();
    m_names.push_back(sprite.name());
    ++m_painted;
}

size_t ArtCache::fetched() const {
    std::lock_guard lock(m_mutex);
    return m_fetched;
}

size_t ArtCache::painted() const {
    std::lock_guard lock(m_mutex);
    return m_painted;
}

void ArtCache::SaveIfChanged() {
    std::lock_guard lock(m_mutex);
    ReportDamageHere();
    if (m_key.empty() || (m_painted == 0 && !m_damaged) || m_writer.joinable()) return;
    std::vector<Snapshot> shots;
    shots.reserve(m_names.size());
    std::set<std::string> seen;
    for (const std::string& name : m_names) {
        std::shared_ptr<eng::Sprite> s = eng::Sprites::Find(name);
        if (!s || !seen.insert(name).second) continue;
        s->pixels();  // made here if never painted, so the writer only reads
        shots.push_back({name, std::move(s)});
    }
    m_painted = 0;
    m_damaged = false;
    m_writer = std::thread([path = m_path, key = m_key, shots = std::move(shots)] {
        eng::RunBehindFrames();
        WriteFile(path, key, shots);
    });
}
