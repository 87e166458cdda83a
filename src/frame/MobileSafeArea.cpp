#include "frame/MobileSafeArea.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/MathTypes.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

void MobileSafeArea::Awake() {
    const eng::Rect safe = eng::Screen::safeArea();
    if (!(safe.x > 0.0f || safe.y > 0.0f)) return;
    auto* rect = GetComponent<eng::ui::RectTransform>();
    if (!rect || eng::Screen::width() <= 0) return;  // not a UI element: nothing to fit

    // The inset in pixels, scaled to the element's own width, half of it, pointing down.
    const float a = safe.y * -0.5f * (rect->rect().width / static_cast<float>(eng::Screen::width()));
    if (std::fabs(a) < 30.0f) SaveAreaVetical /= 2.0f;

    eng::Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + eng::Vec3(SaveAreaHorizontal, SaveAreaVetical, 0.0f));
    if (std::trunc(SizeOffsetBottom) != 0.0f) rect->SetOffsetMin({rect->offsetMin().x, a});
    if (std::trunc(SizeOffsetTop) != 0.0f) rect->SetOffsetMax({rect->offsetMax().x, a});
}
