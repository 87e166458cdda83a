/*
 * Fills a label from the kit when it awakes, optionally without its doubling mark. A missing label
 * component is skipped quietly.
 */
#include "services/TextLocal.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "platform/ServicesKit.h"

namespace {

void RemoveAll(std::string& text, std::string_view part) {
    size_t at = 0;
    while ((at = text.find(part, at)) != std::string::npos) text.erase(at, part.size());
}

}  // namespace

std::string TextLocal::StripDoubling(std::string text) {
    const bool doubled = text.find("x2") != std::string::npos;
    // The longer form goes first so that its space goes too: "Coins x2" becomes "Coins". The
    // second pass catches marks without a space, as in "x2 Coins", which keeps the space after it.
    RemoveAll(text, doubled ? " x2" : "2");
    RemoveAll(text, doubled ? "x2" : "2");
    return text;
}

void TextLocal::Awake() {
    if (KeyString.empty()) {
        eng::GameObject* parent = gameObject()->parent();
        eng::Log::Warning("---- No Keys: " + (parent ? parent->name() : std::string()), this);
        return;
    }
    if (KeyString == "none") return;
    std::string text = ServicesKit::Get().TextForKey(KeyString);
    if (Replace) text = StripDoubling(std::move(text));
    // An empty kit text keeps what the scene wrote rather than blanking the label.
    if (text.empty()) return;
    if (eng::ui::Text* label = GetComponent<eng::ui::Text>()) label->SetText(std::move(text));
}
