#pragma once
// The haptics plugin: a support query and a selection tick.
#include <functional>
#include <memory>

class HapticsPlugin {
public:
    virtual ~HapticsPlugin() = default;

    static HapticsPlugin& Get();
    static void Install(std::unique_ptr<HapticsPlugin> plugin);

    virtual bool IsSupported() const = 0;
    virtual void SelectionTick() = 0;
};

// Our local plugin: supported when the host found a rumble device; the tick plays a very short
// rumble there, else it writes a log line.
class LocalHapticsPlugin : public HapticsPlugin {
public:
    bool IsSupported() const override { return static_cast<bool>(m_rumble); }
    void SelectionTick() override;

    // strength 0..1, duration in milliseconds; set by a host that has a rumble device.
    void SetRumble(std::function<void(float strength, int milliseconds)> rumble) {
        m_rumble = std::move(rumble);
    }
    void Rumble(float strength, int milliseconds);
    int ticks() const { return m_ticks; }

private:
    std::function<void(float, int)> m_rumble;
    int m_ticks = 0;
};

LocalHapticsPlugin* LocalHapticsPluginOrNull();
