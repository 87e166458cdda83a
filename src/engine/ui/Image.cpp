/*
 * Limits the fill amount and resizes elements to their sprites, using one size lookup shared by
 * all images.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng::ui {
namespace {
Image::SpriteSizeLookup& Lookup() {
    static Image::SpriteSizeLookup lookup;
    return lookup;
}
}  // namespace

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    Vec2 size;
    // The lookup is tested before the call because calling an empty std::function throws.
    if (!rt || !Lookup() || !Lookup()(m_sprite, &size)) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void Image::SetSpriteSizeLookup(SpriteSizeLookup lookup) {
    Lookup() = std::move(lookup);
}

}  // namespace eng::ui
