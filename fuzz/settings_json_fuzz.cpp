// Arbitrary bytes as live settings text: the overwrite must never crash, and a text that does not
// parse must leave the document exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/ProjectGameSettings.h"
#include "engine/Log.h"

namespace {
// Compares two records field by field through their declared field lists. Entries are paired by
// index and read with a's type, so both objects must declare the same fields in the same order;
// two objects of one class do. A nested record recurses.
bool SameFields(KitServerObject& a, KitServerObject& b) {
    auto fa = a.DeclaredFields();
    auto fb = b.DeclaredFields();
    for (size_t i = 0; i < fa.size(); ++i) {
        switch (fa[i].type) {
            case KitField::Type::Int:
                if (*static_cast<int32_t*>(fa[i].target) != *static_cast<int32_t*>(fb[i].target))
                    return false;
                break;
            case KitField::Type::Float:
                if (*static_cast<float*>(fa[i].target) != *static_cast<float*>(fb[i].target)) return false;
                break;
            case KitField::Type::Bool:
                if (*static_cast<bool*>(fa[i].target) != *static_cast<bool*>(fb[i].target)) return false;
                break;
            case KitField::Type::Record:
                if (!SameFields(*static_cast<KitServerObject*>(fa[i].target),
                                *static_cast<KitServerObject*>(fb[i].target)))
                    return false;
                break;
        }
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzer calls this function many times in one process; the static initialiser silences
    // the log on the first call only, and the comma makes its value true.
    static const bool quiet = (eng::Log::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ProjectGameSettings doc;
    const bool parsed = KitJson::OverwriteFromText(doc, text, "fuzz");
    // Only a refused text is checked: doc began as a default document, so it must still equal a
    // fresh one. For a parsed text, not crashing is enough.
    if (!parsed) {
        ProjectGameSettings fresh;
        auto a = doc.Members();
        auto b = fresh.Members();
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameFields(*a[i].record, *b[i].record)) std::abort();
    }
    return 0;
}
