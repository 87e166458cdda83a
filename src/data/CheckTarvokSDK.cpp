/*
 * Reduces notices to one flag: CheckSettings raises it, ApplyPendingAtFirstPress fetches and
 * lowers it, so several notices between two flights cost a single fetch.
 */
#include "data/CheckTarvokSDK.h"

#include "data/OutsideParameters.h"
#include "platform/ServicesKit.h"

void CheckTarvokSDK::Awake() {
    gameObject()->SetName("bootstrap");
    eng::DontDestroyOnLoad(gameObject());
    ServicesKit::RemoteSettingsChanged.Add(this, &CheckTarvokSDK::CheckSettings);
}

void CheckTarvokSDK::CheckSettings() {
    isUpdate = true;
}

CheckTarvokSDK* CheckTarvokSDK::EnsureBootstrap() {
    return Single();
}

bool CheckTarvokSDK::ApplyPendingAtFirstPress() {
    CheckTarvokSDK* listener = Single();
    if (!listener->isUpdate) return false;
    OutsideParameters::RefreshData();
    listener->isUpdate = false;
    return true;
}
