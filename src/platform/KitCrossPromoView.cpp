/*
 * Shows or hides the view from a running count of online seconds, which an offline update resets,
 * so each reconnection waits the full kLoadSeconds again.
 */
#include "platform/KitCrossPromoView.h"

#include "engine/Time.h"
#include "platform/Device.h"

void KitCrossPromoView::Update() {
    eng::GameObject* view = View.Get();
    if (!view) return;
    if (!Device::Get().IsOnline()) {
        m_onlineFor = 0.0f;
        if (view->activeSelf()) view->SetActive(false);
        return;
    }
    if (view->activeSelf()) return;
    m_onlineFor += eng::Time::UnscaledDeltaTime();
    if (m_onlineFor >= kLoadSeconds) view->SetActive(true);
}
