#include "services/CSVReader.h"

#include <algorithm>

namespace {

bool IsCellEnd(char c) {
    return c == ';' || c == '\r' || c == '\n';
}

// A quoted cell starting at `start` (a double quote): the quotes enclose one or more pieces, each
// a character other than a quote or a pair of quotes. The longest run of pieces that a quote
// follows wins, so a cell whose closing quote is missing may still close at the first quote of a
// pair. Answers the end of the closing quote, or npos when no piece is followed by a quote.
size_t QuotedEnd(std::string_view line, size_t start) {
    size_t pos = start + 1;
    size_t lastClose = std::string_view::npos;
    while (pos < line.size()) {
        if (line[pos] != '"') {
            ++pos;
        } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
            pos += 2;
        } else {
            break;
        }
        if (pos < line.size() && line[pos] == '"') lastClose = pos;
    }
    return lastClose == std::string_view::npos ? lastClose : lastClose + 1;
}

void CollapseQuotes(std::string& cell) {
    size_t at = 0;
    while ((at = cell.find("\"\"", at)) != std::string::npos) {
        cell.erase(at, 1);
        ++at;
    }
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    size_t pos = 0;
    while (pos < line.size()) {
        const char c = line[pos];
        if (IsCellEnd(c)) {
            // An empty cell; a semicolon goes with it, a line end stays and the next cell is
            // looked for one character on.
            cells.emplace_back();
            ++pos;
            continue;
        }
        if (c == '"') {
            const size_t end = QuotedEnd(line, pos);
            if (end != std::string_view::npos) {
                cells.emplace_back(line.substr(pos + 1, end - pos - 2));
                pos = end;
                if (pos < line.size() && line[pos] == ';') ++pos;
                continue;
            }
        }
        size_t end = pos;
        while (end < line.size() && !IsCellEnd(line[end])) ++end;
        cells.emplace_back(line.substr(pos, end - pos));
        pos = end;
        if (pos < line.size() && line[pos] == ';') ++pos;
    }
    return cells;
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(SplitCsvLine(text.substr(start)));
            break;
        }
        lines.push_back(SplitCsvLine(text.substr(start, end - start)));
        start = end + 1;
    }
    size_t width = 0;
    for (const auto& cells : lines) width = std::max(width, cells.size());

    Grid grid(width, Column(lines.size() + 1));
    for (size_t l = 0; l < lines.size(); ++l) {
        for (size_t c = 0; c < lines[l].size(); ++c) {
            std::string cell = std::move(lines[l][c]);
            CollapseQuotes(cell);
            grid[c][l] = std::move(cell);
        }
    }
    return grid;
}
