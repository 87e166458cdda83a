#pragma once
// The competitors' nicknames: the built-in list, split once per run when the first instance is
// created.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/MonoSingleton.h"

class BotsNick : public MonoSingleton<BotsNick> {
public:
    // The built-in list as one string, the names separated by commas.
    static const std::string_view nicks;
    // The list split at every comma; empty until the first instance is created.
    static inline std::vector<std::string> nicksArray;

    void Awake() override;

    // Entry `index` of the split list; empty outside it.
    std::string GetNick(int32_t index) const;
    // Entries of the split list, splitting it first if no instance has yet.
    static int32_t Count();

private:
    static void Split();
};
