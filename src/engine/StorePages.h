#pragma once
// The store's rows read straight from the pages of its database file and its write-ahead log, for
// the repair of a damaged store. SQLite stops reading a table at the first damage it meets; this
// reads every page on its own and every row of a page on its own, so every row that is still
// whole is found however much is broken around it. It knows only what the repair needs: the
// file's header, table leaf pages, the record format and the log's frames.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class StorePages {
public:
    // One record of three columns, as found on a table leaf page.
    struct Row {
        enum class Type { Null, Int, Float, Text, Blob };
        struct Value {
            Type type = Type::Null;
            int64_t i = 0;
            double f = 0.0;
            std::string text;  // Text and Blob
        };
        int64_t rowid = 0;
        Value key, kind, value;
    };
    struct Scan {
        std::vector<Row> rows;  // every record of three columns, page by page
        int unreadable = 0;     // cells of table leaf pages that could not be read
    };

    // The rows of every table leaf page of `file` (the database file's bytes), each page as the
    // last committed frame of `log` (the write-ahead log's bytes; may be empty or damaged) holds
    // it when the log has it. Pages of the free list are read too: they hold older rows of the
    // same keys, which the store's rowids, growing with every write, tell apart.
    static Scan ReadRows(const std::string& file, const std::string& log);

    // Sets the header fields that SQLite needs to open and read `file` (the bytes of a copy of a
    // damaged store) to what this store always writes: the page count from the file's length, no
    // free list, no reserved bytes, no vacuum pages; the page size, when it is not one, from the
    // log. False when the bytes are too short to hold a header.
    static bool MendHeader(std::string& file, const std::string& log);

    // The page size a database file's first bytes (at least its 100-byte header) give, when they
    // are a database header with a valid page size; 0 otherwise.
    static uint32_t PageSizeOfHeader(const char* header, size_t size);
};

}  // namespace eng
