#include "engine/StorePages.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace eng {
namespace {

// The file format's own numbers.
constexpr size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes
constexpr uint8_t kTableLeaf = 0x0D;
constexpr size_t kLogHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr uint32_t kLogMagic = 0x377f0682;  // the low bit says the checksums' byte order
// A record of a damaged page may claim any length; none of this store's comes near.
constexpr uint64_t kLongestPayload = 1u << 24;
constexpr size_t kMostColumns = 64;

uint32_t Be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t Be16(const uint8_t* p) {
    return (uint32_t{p[0]} << 8) | uint32_t{p[1]};
}
void PutBe32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

bool ValidPageSize(uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// The header stores 65536 as 1.
uint32_t HeaderPageSize(const uint8_t* header) {
    const uint32_t v = Be16(header + 16);
    return v == 1 ? 65536 : v;
}

const uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// A variable-length integer of the file format at p[at..end); false when it runs past `end`.
bool ReadVarint(const uint8_t* p, size_t end, size_t& at, uint64_t& v) {
    v = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return false;
        const uint8_t b = p[at++];
        if (i == 8) {
            v = (v << 8) | b;
            return true;
        }
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80)) return true;
    }
    return true;
}

// The log's frames that a reader of it would see: for every page, the data of its last frame up
// to the last commit whose checksums hold. A damaged frame ends the log there, as it does for
// SQLite; frames of an older pass through the log carry other salts and are never taken.
class LogPages {
public:
    explicit LogPages(const std::string& log) {
        if (log.size() < kLogHeaderSize) return;
        const uint8_t* p = Bytes(log);
        const uint32_t magic = Be32(p);
        if ((magic & ~1u) != kLogMagic) return;
        const uint32_t pageSize = Be32(p + 8);
        if (!ValidPageSize(pageSize)) return;
        m_bigEndian = (magic & 1u) != 0;
        uint32_t s0 = 0, s1 = 0;
        Checksum(p, 24, s0, s1);
        if (s0 != Be32(p + 24) || s1 != Be32(p + 28)) return;
        const uint32_t salt0 = Be32(p + 16), salt1 = Be32(p + 20);
        std::map<uint32_t, const uint8_t*> uncommitted;
        for (size_t at = kLogHeaderSize; at + kFrameHeaderSize + pageSize <= log.size();
             at += kFrameHeaderSize + pageSize) {
            const uint8_t* frame = p + at;
            const uint32_t page = Be32(frame);
            if (page == 0 || Be32(frame + 8) != salt0 || Be32(frame + 12) != salt1) break;
            Checksum(frame, 8, s0, s1);
            Checksum(frame + kFrameHeaderSize, pageSize, s0, s1);
            if (s0 != Be32(frame + 16) || s1 != Be32(frame + 20)) break;
            uncommitted[page] = frame + kFrameHeaderSize;
            if (Be32(frame + 4) != 0) {  // a commit: its frames and those before it count
                for (const auto& [number, data] : uncommitted) m_pages[number] = data;
                uncommitted.clear();
            }
        }
        m_pageSize = pageSize;
    }
    uint32_t pageSize() const { return m_pageSize; }
    const std::map<uint32_t, const uint8_t*>& pages() const { return m_pages; }

private:
    // The log's running checksum over whole 8-byte pairs of words, in the byte order its magic
    // number gives.
    void Checksum(const uint8_t* p, size_t n, uint32_t& s0, uint32_t& s1) const {
        for (size_t i = 0; i + 8 <= n; i += 8) {
            uint32_t a, b;
            if (m_bigEndian) {
                a = Be32(p + i);
                b = Be32(p + i + 4);
            } else {
                a = uint32_t{p[i]} | (uint32_t{p[i + 1]} << 8) | (uint32_t{p[i + 2]} << 16) |
                    (uint32_t{p[i + 3]} << 24);
                b = uint32_t{p[i + 4]} | (uint32_t{p[i + 5]} << 8) | (uint32_t{p[i + 6]} << 16) |
                    (uint32_t{p[i + 7]} << 24);
            }
            s0 += a + s1;
            s1 += b + s0;
        }
    }

    bool m_bigEndian = false;
    uint32_t m_pageSize = 0;
    std::map<uint32_t, const uint8_t*> m_pages;
};

// The page size to read `file` with: the header's, the log's, or the usual one; 0 when none fits.
uint32_t PageSizeOf(const std::string& file, uint32_t logPageSize) {
    if (file.size() >= kHeaderSize) {
        const uint32_t header = HeaderPageSize(Bytes(file));
        if (ValidPageSize(header) && (logPageSize == 0 || header == logPageSize)) return header;
    }
    if (logPageSize) return logPageSize;
    return file.size() >= 4096 ? 4096 : 0;
}

class RowReader {
public:
    RowReader(const std::map<uint32_t, const uint8_t*>& pages, uint32_t usable)
        : m_pages(pages), m_usable(usable) {}

    void ReadPage(uint32_t number, const uint8_t* page, StorePages::Scan& out) const {
        const size_t header = number == 1 ? kHeaderSize : 0;
        if (page[header] != kTableLeaf) return;
        const size_t pointers = header + 8;
        size_t cells = Be16(page + header + 3);
        // A damaged count claims more cells than the page could hold: only those that fit.
        if (pointers + 2 * cells > m_usable) cells = (m_usable - pointers) / 2;
        const size_t contentStart = pointers + 2 * cells;
        for (size_t i = 0; i < cells; ++i) {
            const size_t at = Be16(page + pointers + 2 * i);
            StorePages::Row row;
            switch (ReadCell(page, at, contentStart, row)) {
                case Cell::Row:
                    out.rows.push_back(std::move(row));
                    break;
                case Cell::Unreadable:
                    ++out.unreadable;
                    break;
                case Cell::NotOurs:
                    break;
            }
        }
    }

private:
    enum class Cell { Row, NotOurs, Unreadable };

    Cell ReadCell(const uint8_t* page, size_t at, size_t contentStart, StorePages::Row& row) const {
        if (at < contentStart || at >= m_usable) return Cell::Unreadable;
        uint64_t length = 0, rowid = 0;
        if (!ReadVarint(page, m_usable, at, length) || !ReadVarint(page, m_usable, at, rowid))
            return Cell::Unreadable;
        if (length > kLongestPayload) return Cell::Unreadable;
        std::string payload;
        if (!ReadPayload(page, at, length, payload)) return Cell::Unreadable;
        row.rowid = static_cast<int64_t>(rowid);
        return ReadRecord(payload, row);
    }

    // The payload of a cell: the part on its page, then its overflow pages.
    bool ReadPayload(const uint8_t* page, size_t at, uint64_t length, std::string& out) const {
        const uint64_t u = m_usable;
        const uint64_t most = u - 35;
        uint64_t local = length;
        if (length > most) {
            const uint64_t least = ((u - 12) * 32 / 255) - 23;
            const uint64_t k = least + ((length - least) % (u - 4));
            local = k <= most ? k : least;
        }
        if (at + local > m_usable) return false;
        out.assign(reinterpret_cast<const char*>(page + at), local);
        if (local == length) return true;
        if (at + local + 4 > m_usable) return false;
        uint32_t next = Be32(page + at + local);
        std::set<uint32_t> seen;
        while (out.size() < length) {
            auto it = m_pages.find(next);
            if (it == m_pages.end() || !seen.insert(next).second) return false;
            const uint8_t* overflow = it->second;
            const size_t take = static_cast<size_t>(std::min<uint64_t>(u - 4, length - out.size()));
            out.append(reinterpret_cast<const char*>(overflow + 4), take);
            next = Be32(overflow);
        }
        return true;
    }

    static Cell ReadRecord(const std::string& payload, StorePages::Row& row) {
        const uint8_t* p = Bytes(payload);
        const size_t size = payload.size();
        size_t at = 0;
        uint64_t headerSize = 0;
        if (!ReadVarint(p, size, at, headerSize) || headerSize > size || headerSize < at)
            return Cell::Unreadable;
        std::vector<uint64_t> types;
        while (at < headerSize) {
            uint64_t type = 0;
            if (!ReadVarint(p, headerSize, at, type) || types.size() == kMostColumns) return Cell::Unreadable;
            types.push_back(type);
        }
        if (types.size() != 3) return Cell::NotOurs;
        size_t body = static_cast<size_t>(headerSize);
        StorePages::Row::Value* values[] = {&row.key, &row.kind, &row.value};
        for (size_t c = 0; c < 3; ++c)
            if (!ReadValue(p, size, body, types[c], *values[c])) return Cell::Unreadable;
        return Cell::Row;
    }

    static bool ReadValue(const uint8_t* p, size_t size, size_t& at, uint64_t type,
                          StorePages::Row::Value& v) {
        using T = StorePages::Row::Type;
        static constexpr size_t kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
        if (type == 0) {
            v.type = T::Null;
        } else if (type <= 6) {
            const size_t n = kIntBytes[type];
            if (at + n > size) return false;
            int64_t x = (p[at] & 0x80) ? -1 : 0;  // sign-extended
            for (size_t i = 0; i < n; ++i)
                x = static_cast<int64_t>((static_cast<uint64_t>(x) << 8) | p[at + i]);
            at += n;
            v.type = T::Int;
            v.i = x;
        } else if (type == 7) {
            if (at + 8 > size) return false;
            uint64_t bits = 0;
            for (size_t i = 0; i < 8; ++i) bits = (bits << 8) | p[at + i];
            at += 8;
            v.type = T::Float;
            std::memcpy(&v.f, &bits, sizeof bits);
        } else if (type == 8 || type == 9) {
            v.type = T::Int;
            v.i = type == 9 ? 1 : 0;
        } else if (type >= 12) {
            const uint64_t n = (type - 12) / 2;
            if (n > size - at) return false;
            v.type = (type & 1) ? T::Text : T::Blob;
            v.text.assign(reinterpret_cast<const char*>(p + at), static_cast<size_t>(n));
            at += static_cast<size_t>(n);
        } else {
            return false;  // 10 and 11 are reserved: not a record
        }
        return true;
    }

    const std::map<uint32_t, const uint8_t*>& m_pages;
    uint32_t m_usable;
};

}  // namespace

StorePages::Scan StorePages::ReadRows(const std::string& file, const std::string& log) {
    Scan out;
    const LogPages logged(log);
    const uint32_t pageSize = PageSizeOf(file, logged.pageSize());
    if (pageSize == 0) return out;
    // The file's pages, then the log's newer ones over them.
    std::map<uint32_t, const uint8_t*> pages;
    const uint8_t* bytes = Bytes(file);
    for (size_t at = 0; at + pageSize <= file.size(); at += pageSize)
        pages[static_cast<uint32_t>(at / pageSize) + 1] = bytes + at;
    if (logged.pageSize() == pageSize)
        for (const auto& [number, data] : logged.pages()) pages[number] = data;
    // This store reserves no bytes at the end of its pages; a damaged header may say otherwise.
    const uint8_t* first = pages.count(1) ? pages[1] : nullptr;
    const uint32_t reserved = first && first[20] < 64 && std::memcmp(first, kMagic, 16) == 0 ? first[20] : 0;
    const RowReader reader(pages, pageSize - reserved);
    for (const auto& [number, page] : pages) reader.ReadPage(number, page, out);
    return out;
}

uint32_t StorePages::PageSizeOfHeader(const char* header, size_t size) {
    const auto* h = reinterpret_cast<const uint8_t*>(header);
    if (size < kHeaderSize || std::memcmp(h, kMagic, 16) != 0) return 0;
    const uint32_t pageSize = HeaderPageSize(h);
    return ValidPageSize(pageSize) ? pageSize : 0;
}

bool StorePages::MendHeader(std::string& file, const std::string& log) {
    if (file.size() < kHeaderSize) return false;
    auto* h = reinterpret_cast<uint8_t*>(file.data());
    std::memcpy(h, kMagic, 16);
    uint32_t pageSize = HeaderPageSize(h);
    if (!ValidPageSize(pageSize)) {
        pageSize = LogPages(log).pageSize();
        if (pageSize == 0) pageSize = 4096;
        h[16] = static_cast<uint8_t>(pageSize == 65536 ? 0 : pageSize >> 8);
        h[17] = static_cast<uint8_t>(pageSize == 65536 ? 1 : 0);
    }
    // The file format versions: 2 is a store in write-ahead mode, 1 the rollback journal.
    for (size_t i : {size_t{18}, size_t{19}})
        if (h[i] != 1 && h[i] != 2) h[i] = log.empty() ? 1 : 2;
    h[20] = 0;  // reserved bytes per page
    h[21] = 64;
    h[22] = 32;
    h[23] = 32;
    // The page count, trusted by SQLite when the version it is valid for matches the change counter.
    PutBe32(h + 28, static_cast<uint32_t>(file.size() / pageSize));
    std::memcpy(h + 92, h + 24, 4);
    PutBe32(h + 32, 0);  // no free list: a reader never needs one
    PutBe32(h + 36, 0);
    const uint32_t schemaFormat = Be32(h + 44);
    if (schemaFormat < 1 || schemaFormat > 4) PutBe32(h + 44, 4);
    PutBe32(h + 52, 0);  // no vacuum pages
    const uint32_t encoding = Be32(h + 56);
    if (encoding < 1 || encoding > 3) PutBe32(h + 56, 1);
    PutBe32(h + 64, 0);
    std::memset(h + 72, 0, 20);
    return true;
}

}  // namespace eng
