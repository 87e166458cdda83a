// Arbitrary bytes as a damaged store and its log: the page reader of the repair never crashes and
// never reads outside what it was given, and mending the header never does either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/StorePages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes say where the file ends and the log begins.
    const size_t split = ((size_t{data[0]} << 8) | data[1]) % (size - 1);
    std::string file(reinterpret_cast<const char*>(data + 2), split);
    const std::string log(reinterpret_cast<const char*>(data + 2 + split), size - 2 - split);
    const eng::StorePages::Scan scan = eng::StorePages::ReadRows(file, log);
    for (const auto& row : scan.rows)
        if (row.key.text.size() > size) std::abort();
    if (eng::StorePages::MendHeader(file, log)) (void)eng::StorePages::ReadRows(file, log);
    return 0;
}
