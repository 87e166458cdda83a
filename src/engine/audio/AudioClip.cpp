/*
 * Builds sound clips and keeps the named ones in a process-wide map. Samples arrive through the
 * constructor, which repairs them at once, or from a synthesiser that Ready runs on first use, so
 * even asking a deferred clip for its length makes its samples. The map shares ownership with its
 * callers, so clearing it or replacing an entry leaves clips in use alive. Synthesis is
 * synchronised between threads, but the map takes no lock, so calls that touch it must not
 * overlap.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <map>

#include "engine/Log.h"

namespace eng {
namespace {
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : m_name(std::move(name)), m_samples(std::move(samples)) {
    Repair();
}

AudioClip::AudioClip(std::string name, std::function<std::vector<float>()> synthesise)
    : m_name(std::move(name)), m_synthesise(std::move(synthesise)), m_deferred(true) {}

const std::vector<float>& AudioClip::Ready() const {
    // Fast path without the once flag: an eager clip never synthesises.
    if (!m_deferred) return m_samples;
    // Threads that arrive together wait until one has filled the samples. If the synthesiser
    // throws, the flag stays unset and a later call tries again.
    std::call_once(m_once, [this] {
        if (m_synthesise) m_samples = m_synthesise();
        // Frees whatever the synthesiser captured.
        m_synthesise = nullptr;
        const_cast<AudioClip*>(this)->Repair();
        // Pairs with the acquire load in isSynthesised: whoever reads true there also sees the
        // repaired samples.
        m_ready.store(true, std::memory_order_release);
    });
    return m_samples;
}

bool AudioClip::isSynthesised() const {
    return !m_deferred || m_ready.load(std::memory_order_acquire);
}

void AudioClip::Repair() {
    bool repaired = false;
    for (float& s : m_samples) {
        // NaN needs its own test because both range comparisons are false for it. Infinities are
        // clamped like other large values, and clamping alone is not logged.
        if (std::isnan(s)) {
            s = 0.0f;
            repaired = true;
        } else if (s > 1.0f || s < -1.0f) {
            s = s > 0.0f ? 1.0f : -1.0f;
        }
    }
    if (repaired) Log::Warning("Audio clip '" + m_name + "' had invalid samples; they play as silence");
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::CreatePcm16(std::string name, std::span<const int16_t> samples) {
    std::vector<float> f(samples.size());
    // 32767 becomes about 0.99997, so the results already lie within the range Repair enforces.
    for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), std::move(f));
}

std::shared_ptr<const AudioClip> AudioClip::Register(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return nullptr;
    Registry()[clip->name()] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::GetOrCreate(
    std::string_view name, const std::function<std::vector<float>()>& synthesise) {
    auto& reg = Registry();
    if (auto it = reg.find(name); it != reg.end()) return it->second;
    std::vector<float> samples;
    // Without a synthesiser an empty clip of length 0 is registered.
    if (synthesise) samples = synthesise();
    return Register(Create(std::string(name), std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::GetOrDefer(std::string_view name,
                                                       std::function<std::vector<float>()> synthesise) {
    auto& reg = Registry();
    if (auto it = reg.find(name); it != reg.end()) return it->second;
    return Register(std::make_shared<const AudioClip>(std::string(name), std::move(synthesise)));
}

std::shared_ptr<const AudioClip> AudioClip::Find(std::string_view name) {
    auto& reg = Registry();
    if (auto it = reg.find(name); it != reg.end()) return it->second;
    Log::Warning("Audio clip '" + std::string(name) + "' is not registered");
    return nullptr;
}

bool AudioClip::IsRegistered(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

std::vector<std::shared_ptr<const AudioClip>> AudioClip::Deferred() {
    std::vector<std::shared_ptr<const AudioClip>> out;
    for (const auto& [name, clip] : Registry())
        if (clip && !clip->isSynthesised()) out.push_back(clip);
    return out;
}

void AudioClip::ClearRegistry() {
    Registry().clear();
}

}  // namespace eng
