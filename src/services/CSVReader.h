#pragma once
// Splits the game's own text tables: lines at every line feed, cells at semicolons, a cell in
// double quotes may hold semicolons and doubled quotes. The grammar is our tables' own, not a
// general CSV dialect: a carriage return ends the cells of its line with one more, empty, cell,
// and a cell that is only two quotes reads as one quote.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSVReader {
public:
    // One column of the grid: a cell per line; nullopt where the line has no such cell.
    using Column = std::vector<std::optional<std::string>>;
    // grid[column][line]. Every column has (number of lines + 1) cells: the last line is always
    // empty. The number of columns is the largest number of cells of any line.
    using Grid = std::vector<Column>;

    static Grid SplitCsvGrid(std::string_view text);

    // The cells of one line, in order, before doubled quotes are collapsed.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
};
