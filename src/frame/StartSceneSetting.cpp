#include "frame/StartSceneSetting.h"

#include "data/SaveManager.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "frame/UpdateManager.h"
#include "frame/VornPool.h"
#include "platform/ServicesKit.h"
#include "platform/SocialKit.h"

void StartSceneSetting::Awake() {
    // The save markers guard both: no second first-run defaults, no second migration.
    SaveManager::SetStartSetting();
    SaveManager::AdaptiveOldSave();

    // Only the first initialisation of a run counts; later ones change nothing.
    eng::tween::TweenSettings tweens;
    tweens.defaultUnscaled = true;
    tweens.tweenCapacity = 200;
    tweens.sequenceCapacity = 125;
    eng::tween::Init(tweens);

    eng::Application::SetVSyncCount(0);
    eng::Application::SetTargetFrameRate(60);
    ActivateSocialApp();
    eng::Time::SetTimeScale(SpeedTime);
    eng::Application::SetBackgroundLoadingPriority(eng::Application::ThreadPriority::BelowNormal);
    UpdateManager::CheckOnScreen();

    if (SaveManager::GetCurrentRecord() > kRatingRecord) ServicesKit::Get().TryShowRatingPrompt();
}

void StartSceneSetting::OnApplicationPause(bool paused) {
    if (!paused) ActivateSocialApp();
}

void StartSceneSetting::OnApplicationQuit() {
    VornPoolObject::VornPool::DespawnAll();
}

void StartSceneSetting::LoadScene(const std::string& nameScene) {
    // Emptied as part of the load itself, so clones spawned after this call go home as well.
    eng::SceneManager::LoadScene(nameScene, [] { VornPoolObject::VornPool::DespawnAll(); });
}

void StartSceneSetting::ActivateSocialApp() {
    SocialKit& social = SocialKit::Get();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        social.Init([] { SocialKit::Get().ActivateApp(); });
}
