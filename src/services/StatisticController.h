#pragma once
// App events of the social-network SDK, each with one parameter whose value is the money total.
// Skipped while the SDK is not initialised.
#include <map>
#include <string>
#include <vector>

class StatisticController {
public:
    // `eventName` with one parameter: the first string of `parameters` -> "Money:" + the money
    // total. Nothing is sent when `parameters` is empty.
    static void SendEvent(const std::string& eventName, const std::vector<std::string>& parameters);
    // Logs the app event when the SDK is initialised; otherwise nothing.
    static void Send(const std::string& eventName, const std::map<std::string, std::string>& parameters);
};
