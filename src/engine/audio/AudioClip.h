#pragma once
// Sound clips the scene code synthesises: mono samples at 44.1 kHz, held as floats in [-1, 1].
// A clip is immutable once made and shared by every source that plays it. Named clips live in a
// registry that survives scene loads and engine runs (as scene and prefab builders do), so a clip
// is synthesised once per process however often the scene that uses it is rebuilt.
// A deferred clip keeps its synthesiser and runs it the first time anything asks for its samples
// or its length, so a process that never plays a sound (the headless host) never pays for one.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    // A clip from float samples; values outside [-1, 1] are clamped and NaN becomes silence
    // (logged once per clip), so a faulty synthesiser cannot blow up the mixer.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples);
    // A clip from signed 16-bit samples (-32768 maps to -1).
    static std::shared_ptr<const AudioClip> CreatePcm16(std::string name, std::span<const int16_t> samples);

    // Registers a clip under its name, replacing an earlier one of that name (sources that hold
    // the old clip keep playing it). Returns the clip.
    static std::shared_ptr<const AudioClip> Register(std::shared_ptr<const AudioClip> clip);
    // The registered clip of this name; otherwise `synthesise` runs once, and its samples are
    // registered under the name and returned.
    static std::shared_ptr<const AudioClip> GetOrCreate(
        std::string_view name, const std::function<std::vector<float>()>& synthesise);
    // The registered clip of this name; otherwise one is registered that runs `synthesise` on
    // first use (from any thread, once) instead of now.
    static std::shared_ptr<const AudioClip> GetOrDefer(std::string_view name,
                                                       std::function<std::vector<float>()> synthesise);
    // The registered clip of this name, or nullptr (logged as a warning).
    static std::shared_ptr<const AudioClip> Find(std::string_view name);
    static bool IsRegistered(std::string_view name);
    // The registered clips whose samples are not made yet (to make ahead, on any thread).
    static std::vector<std::shared_ptr<const AudioClip>> Deferred();
    static void ClearRegistry();

    const std::string& name() const { return m_name; }
    int frequency() const { return kFrequency; }
    int channels() const { return 1; }
    size_t sampleCount() const { return Ready().size(); }
    // Length in seconds.
    double length() const { return static_cast<double>(Ready().size()) / kFrequency; }
    std::span<const float> samples() const { return Ready(); }
    // Whether the samples exist yet (a deferred clip nobody has used has none).
    bool isSynthesised() const;

    AudioClip(std::string name, std::vector<float> samples);
    AudioClip(std::string name, std::function<std::vector<float>()> synthesise);

private:
    const std::vector<float>& Ready() const;
    void Repair();

    std::string m_name;
    mutable std::vector<float> m_samples;
    mutable std::function<std::vector<float>()> m_synthesise;
    mutable std::once_flag m_once;
    mutable std::atomic<bool> m_ready{false};
    bool m_deferred = false;
};

}  // namespace eng
