#pragma once
// What the game's tests and benchmarks need to run the real game headless: a fresh engine with an
// empty store in memory and the local kits, exact 1/60 s frames (the kit polled before each one
// when asked, as the hosts do), fingers on UI elements found by name, and the scripted kit
// screens and social kit that record what the game asks of them. No test framework here: the
// benchmarks use it too.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/SaveProtection.h"
#include "engine/Engine.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLocator.h"
#include "flight/AcelleratorManager.h"
#include "flight/CameraManager.h"
#include "flight/MainObject.h"
#include "flight/RVFuel.h"
#include "frame/UpdateManager.h"
#include "platform/Device.h"
#include "platform/HapticsPlugin.h"
#include "platform/KitScreens.h"
#include "platform/LocalServicesKit.h"
#include "platform/SocialKit.h"
#include "progression/OpenWindows.h"
#include "progression/SkinOpen.h"
#include "progression/SkinPlanet.h"
#include "services/HapticController.h"
#include "sky/FireTempAlpha.h"

namespace game::test {

constexpr double kFrame = 1.0 / 60.0;

// Records every app event; initialised at once unless a test says otherwise.
class RecordingSocialKit : public SocialKit {
public:
    struct AppEvent {
        std::string name;
        float value;
        std::map<std::string, std::string> parameters;
    };
    bool initialized = true;
    std::vector<AppEvent> events;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> done) override {
        initialized = true;
        if (done) done();
    }
    void ActivateApp() override {}
    void LogAppEvent(const std::string& name, float value,
                     const std::map<std::string, std::string>& parameters) override {
        events.push_back({name, value, parameters});
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
};

// Holds every video and notice until the test answers or closes it.
class ScriptedScreens : public KitScreens {
public:
    struct Video {
        std::string placement;
        std::function<void(VideoOutcome)> done;
    };
    struct Notice {
        std::string text;
        std::function<void()> closed;
    };
    std::deque<Video> videos;
    std::deque<Notice> notices;
    std::vector<std::string> placements;  // every placement asked for, answered or not
    std::vector<std::string> noticeTexts;

    void ShowRewardedVideo(const std::string& placement, std::function<void(VideoOutcome)> done) override {
        placements.push_back(placement);
        videos.push_back({placement, std::move(done)});
    }
    void ShowInfoNotice(const std::string& text, std::function<void()> closed) override {
        noticeTexts.push_back(text);
        notices.push_back({text, std::move(closed)});
    }
    void ShowRatingPrompt(std::function<void(bool)>) override {}

    // Answers the oldest open video; false when none is open.
    bool Answer(VideoOutcome outcome) {
        if (videos.empty()) return false;
        Video video = std::move(videos.front());
        videos.pop_front();
        video.done(outcome);
        return true;
    }
    // Closes the oldest open notice; false when none is open.
    bool CloseNotice() {
        if (notices.empty()) return false;
        Notice notice = std::move(notices.front());
        notices.pop_front();
        if (notice.closed) notice.closed();
        return true;
    }
    void Clear() {
        videos.clear();
        notices.clear();
        placements.clear();
        noticeTexts.clear();
    }
};

// The run-wide statics of a flight put back as at a new process start: the dispatcher's lists, the
// launch events, the throttle, the heat, haptics, the world and skin thresholds, the open windows,
// the camera size and the remote settings event.
inline void ResetRunStatics() {
    UpdateManager::UpdateThis.Clear();
    UpdateManager::FixedUpdateThis.Clear();
    UpdateManager::LateUpdateThis.Clear();
    UpdateManager::_onScene = false;
    MainObject::LaunchBeganAction.Clear();
    MainObject::LaunchEndAction.Clear();
    AcelleratorManager::AcceleratorOn = false;
    AcelleratorManager::_firstCool = true;
    RVFuel::CacheSlider = 0.0f;
    FireTempAlpha::ForceRed = false;
    HapticController::_enable = false;
    SkinPlanet::CurrentOpen = 0;
    SkinPlanet::SetHeightOpen();
    SkinOpen::SetPercentHeight();
    OpenWindows::Clear();
    CameraManager::StandartCamera = 8.5f;
    ServicesKit::RemoteSettingsChanged.Clear();
}

// What the start-up writes before the first scene: the first-run defaults, old saves adapted.
inline void WriteFirstRunDefaults() {
    SaveManager::SetStartSetting();
    SaveManager::AdaptiveOldSave();
}

// The tweens as the start-up sets them. The dispatcher is left to the scene's own start-up, as in
// the game: one made before the first scene would go with its load and leave the run without one.
inline void StartTweens() {
    eng::tween::Init(eng::tween::TweenSettings{true, 200, 125});
}

// One headless game: the engine, its store and the kits, and the frames that drive it.
class GameHarness {
public:
    struct Options {
        uint32_t seed = 1234;
        // Installed as the kit's screens when given (the caller owns it).
        KitScreens* screens = nullptr;
        // The recording social kit; off: the plain local one, initialised only when polled.
        bool recordSocial = true;
        // The kit polled before each frame with a clock of real time in step with the frames.
        bool pollKit = true;
    };

    // A fresh engine and an empty store in memory, the save, its protection and the remote
    // settings as at a new install, and the local kits; false when the store does not open.
    bool Start(const Options& options) {
        m_options = options;
        realTime = 0.0;
        eng::Engine::Init(eng::EngineConfig{1080, 1920, options.seed});
        if (!eng::Store::OpenInMemory()) return false;
        SaveProtection::ResetForTests();
        SaveManager::ResetForTests();
        OutsideParameters::ResetForTests();
        auto localKit = std::make_unique<LocalServicesKit>();
        kit = localKit.get();
        ServicesKit::Install(std::move(localKit));
        if (options.screens) KitScreens::Install(options.screens);
        if (options.recordSocial) {
            auto recording = std::make_unique<RecordingSocialKit>();
            social = recording.get();
            SocialKit::Install(std::move(recording));
        } else {
            social = nullptr;
            SocialKit::Install(std::make_unique<LocalSocialKit>());
        }
        auto localDevice = std::make_unique<LocalDevice>();
        device = localDevice.get();
        Device::Install(std::move(localDevice));
        HapticsPlugin::Install(std::make_unique<LocalHapticsPlugin>());
        return true;
    }

    // The engine shut down, the store closed, every kit taken out and the save and settings
    // caches forgotten.
    void Stop() {
        eng::Engine::Shutdown();
        eng::Store::Close();
        KitScreens::Install(nullptr);
        ServicesKit::Install(nullptr);
        SocialKit::Install(nullptr);
        Device::Install(nullptr);
        HapticsPlugin::Install(nullptr);
        OutsideParameters::ResetForTests();
        SaveManager::ResetForTests();
        kit = nullptr;
        social = nullptr;
        device = nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (m_options.pollKit) {
                realTime += kFrame;
                kit->Poll(realTime);
            }
            eng::Engine::RunFrame(kFrame);
        }
    }
    // Frames until `done` holds, at most `limit`; the number of frames run, -1 when it never held.
    template <class F>
    int FramesUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return done() ? limit : -1;
    }

    // A finger down and up on the named UI element, a frame each, through the engine's input and
    // UI path; false (and no frames) when no such element is on screen.
    bool Tap(const std::string& name) {
        eng::Vec2 p;
        if (!eng::ui::UiLocator::FindScreenCenter(name, &p)) return false;
        eng::Input::QueueTouch(0, eng::TouchEvent::Down, p);
        Frames(1);
        eng::Input::QueueTouch(0, eng::TouchEvent::Up, p);
        Frames(1);
        return true;
    }

    // Live remote settings, applied at once (as a fetch after a settings update would).
    bool ApplySettings(const std::string& json) {
        if (!kit->ReceiveSettingsText(json, "test")) return false;
        OutsideParameters::RefreshData();
        return true;
    }

    // Analytics events of one name, as the kit wrote them.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : kit->AnalyticsLines())
            if (line.value("event", "") == name) out.push_back(line);
        return out;
    }

    LocalServicesKit* kit = nullptr;
    RecordingSocialKit* social = nullptr;
    LocalDevice* device = nullptr;
    double realTime = 0.0;

private:
    Options m_options;
};

// A finger goes down (or up) on the named UI element's centre; it takes effect in the next frame.
// False when no such element is on screen (the touch then lands at the origin).
inline bool Touch(const std::string& name, eng::TouchEvent event) {
    eng::Vec2 p;
    const bool found = eng::ui::UiLocator::FindScreenCenter(name, &p);
    eng::Input::QueueTouch(0, event, p);
    return found;
}

// Objects of the scene by name, active or not.
inline eng::GameObject* Object(const std::string& name) {
    return eng::FindObjectByName(name, true);
}
template <class T>
T* On(const std::string& name) {
    eng::GameObject* o = Object(name);
    return o ? o->GetComponent<T>() : nullptr;
}
inline const std::string& TextOf(const std::string& name) {
    static const std::string none;
    eng::ui::Text* t = On<eng::ui::Text>(name);
    return t ? t->text() : none;
}
inline bool Active(const std::string& name) {
    eng::GameObject* o = Object(name);
    return o && o->activeInHierarchy();
}

}  // namespace game::test
