/*
 * Gives access to one process-wide social kit, local unless another is installed, and implements
 * the local one. Init only stores its callback and Poll runs it, so a host that never polls never
 * completes the initialisation. Activations and app events become JSON lines appended to a file.
 */
#include "platform/SocialKit.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {
std::unique_ptr<SocialKit>& Slot() {
    static std::unique_ptr<SocialKit> kit;
    return kit;
}
}  // namespace

SocialKit& SocialKit::Get() {
    auto& k = Slot();
    if (!k) k = std::make_unique<LocalSocialKit>();
    return *k;
}

void SocialKit::Install(std::unique_ptr<SocialKit> kit) {
    Slot() = std::move(kit);
}

LocalSocialKit* LocalSocialKitOrNull() {
    // Get fills an empty slot with a local kit, so null comes back only while a kit of another
    // type is installed.
    return dynamic_cast<LocalSocialKit*>(&SocialKit::Get());
}

void LocalSocialKit::Init(std::function<void()> onInitialized) {
    ++m_initCalls;
    m_initialized = true;
    // The real SDK answers later; so do we, so callers never rely on a synchronous answer.
    m_pendingInit = std::move(onInitialized);
}

void LocalSocialKit::Poll() {
    if (!m_pendingInit) return;
    // Taken out of the member before the call, so a callback that calls Init again leaves its new
    // callback for the next Poll, and one that throws is not run twice.
    auto cb = std::move(m_pendingInit);
    m_pendingInit = nullptr;
    try {
        cb();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Social SDK initialisation callback failed: ") + e.what());
    }
}

void LocalSocialKit::ActivateApp() {
    ++m_activations;
    Append(nlohmann::json{{"event", "activate_app"}}.dump());
}

void LocalSocialKit::LogAppEvent(const std::string& name, float value,
                                 const std::map<std::string, std::string>& parameters) {
    nlohmann::json line{{"event", name}, {"value", value}, {"parameters", parameters}};
    Append(line.dump());
}

void LocalSocialKit::Append(const std::string& jsonLine) {
    if (m_folder.empty()) return;
    // Opened and closed for each line, so a line is handed to the file before the call returns.
    std::ofstream out(m_folder + "/social.jsonl", std::ios::app);
    if (!out) {
        eng::Log::Warning("Could not write social.jsonl in " + m_folder);
        return;
    }
    out << jsonLine << '\n';
}
