/*
 * Cuts one comma-separated string into a list shared by all instances and hands out its entries by
 * index. Awake and Count both run the split, and whichever comes first fills the list.
 */
#include "progression/BotsNick.h"

#include "progression/BotsNickList.h"

const std::string_view BotsNick::nicks = kBotsNickList;

void BotsNick::Split() {
    if (!nicksArray.empty()) return;
    size_t from = 0;
    while (true) {
        const size_t comma = nicks.find(',', from);
        // For "a,b" the first pass takes length 1 - 0 and yields "a"; the second finds no comma,
        // and npos as the length takes the rest, "b".
        nicksArray.emplace_back(nicks.substr(from, comma == std::string_view::npos ? comma : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
}

void BotsNick::Awake() {
    Split();
}

std::string BotsNick::GetNick(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= nicksArray.size()) return {};
    return nicksArray[static_cast<size_t>(index)];
}

int32_t BotsNick::Count() {
    Split();
    return static_cast<int32_t>(nicksArray.size());
}
