/*
 * Delays the shown report through a named Invoke but sends the hidden report at once, looking the
 * container up afresh for both.
 */
#include "services/isShowPromo.h"

#include "services/CrossPromoController.h"

namespace {
constexpr const char* kReport = "ReportShown";
}

CrossPromoController* isShowPromo::Container() const {
    eng::GameObject* main = Main.Get();
    eng::GameObject* slot = main ? main->parent() : nullptr;
    eng::GameObject* box = slot ? slot->parent() : nullptr;
    return box ? box->GetComponent<CrossPromoController>() : nullptr;
}

void isShowPromo::OnEnable() {
    Invoke(kReport, 0.3f, [this] {
        if (CrossPromoController* container = Container()) {
            container->_isShow = true;
            container->CheckShowBanner();
        }
    });
}

void isShowPromo::OnDisable() {
    // Cancelled first, so a view disabled within 0.3 s leaves no shown report pending; the hidden
    // report goes out either way.
    CancelInvoke(kReport);
    if (CrossPromoController* container = Container()) container->PromoIsHidden();
}
