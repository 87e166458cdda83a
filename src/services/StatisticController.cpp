/*
 * Builds one-parameter app events and passes them to the social SDK. SendEvent adds the money
 * total and hands over to Send, which drops the event if the SDK is not ready; it is not queued.
 */
#include "services/StatisticController.h"

#include "data/SaveManager.h"
#include "engine/Log.h"
#include "platform/SocialKit.h"

void StatisticController::SendEvent(const std::string& eventName, const std::vector<std::string>& parameters) {
    if (parameters.empty()) {
        eng::Log::Warning("App event \"" + eventName + "\" without a parameter; not sent");
        return;
    }
    // Strings after the first are ignored.
    Send(eventName, {{parameters.front(), "Money:" + std::to_string(SaveManager::GetMoney())}});
}

void StatisticController::Send(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    SocialKit& social = SocialKit::Get();
    if (!social.IsInitialized()) return;
    // Nothing to sum for these events: the value stays 0.
    social.LogAppEvent(eventName, 0.0f, parameters);
}
