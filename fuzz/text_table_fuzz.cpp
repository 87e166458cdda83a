// Arbitrary text tables: splitting never crashes, every line has a cell slot in every column, and
// building the table keeps only non-empty keys and texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "services/CSVReader.h"
#include "services/LocalText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    for (const auto& column : grid)
        if (column.size() != lines + 1 || column.back().has_value()) std::abort();
    for (const auto& [key, value] : LocalText::BuildTable(grid))
        if (key.empty() || value.empty()) std::abort();
    return 0;
}
