/*
 * Swaps the label's text once at start; without a key or text component nothing changes.
 */
#include "services/LocalizedLabel.h"

#include "engine/ui/Text.h"
#include "services/LocalText.h"

void LocalizedLabel::Start() {
    if (Key.empty()) return;
    if (eng::ui::Text* label = GetComponent<eng::ui::Text>())
        label->SetText(LocalText::Single()->GetTextByKey(Key));
}
