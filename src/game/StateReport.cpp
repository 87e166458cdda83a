/*
 * Gathers what the game's subsystems currently say about themselves into one JSON object, returned
 * as a single line of text. One line object is passed through the sections in a fixed order, and
 * each section appends its own top-level keys to it. Nested objects are built in local writers and
 * added to their parent once complete. The sections keep nothing between calls; values come from
 * static accessors, from the store and from objects looked up in the scene. Where a section tests
 * for a missing object, it either leaves the key out or prints a neutral value such as 0 or false.
 */
#include "game/StateReport.h"

#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "flight/CoinController.h"
#include "flight/FinalExplosionButton.h"
#include "flight/MainObject.h"
#include "flight/RVFuel.h"
#include "flight/RocketBarController.h"
#include "flight/SkinBox.h"
#include "progression/BotLine.h"
#include "progression/DailyRewardController.h"
#include "progression/FinalWindow.h"
#include "progression/MiningController.h"
#include "progression/OpenWindows.h"
#include "progression/SkinsController.h"
#include "progression/UpgradeManager.h"
#include "progression/WipeController.h"
#include "services/LocalText.h"
#include "services/NoConnectionController.h"
#include "services/SettingWindowController.h"
#include "services/SoundController.h"
#include "sky/FireTempAlpha.h"
#include "sky/ParallaxLayer.h"
#include "sky/PlanetBackgroundController.h"
#include "sky/PlanetVisible.h"
#include "sky/SkyScript.h"
#include "sky/StarScript.h"
#include "sky/SteamController.h"

namespace StateReport {

// The sections in the order they print. A subsystem that reports more fills in its own section
// below; a new subsystem appends a section of its own at the end.
std::string Build() {
    // The sections share one set of top-level keys, so a new key has to differ from those of every
    // other section, not just from its neighbours.
    JsonLine line;
    Clocks(line);
    Progress(line);
    Rocket(line);
    Results(line);
    Prices(line);
    FlightOffers(line);
    Skins(line);
    Mining(line);
    Settings(line);
    Sky(line);
    return line.str();
}

void Clocks(JsonLine& line) {
    line.Int("frame", static_cast<int64_t>(eng::Time::FrameCount()))
        .Float("time", eng::Time::ScaledTime())
        .Float("realtime", eng::Time::UnscaledTime())
        .Float("timeScale", eng::Time::TimeScale());
    // With no active scene the name prints as an empty string and the key stays. The load count
    // stands beside it because the name alone reads the same after a reload of the same scene.
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    line.String("scene", scene ? scene->name() : "").Int("loads", eng::SceneManager::LoadCount());
}

// These values come from the save layer and not from scene objects, so they print even when there
// is no rocket.
void Progress(JsonLine& line) {
    line.Int("money", SaveManager::GetMoney())
        .Float("record", SaveManager::GetCurrentRecord())
        .Float("baseHeight", SaveManager::GetOldHeight())
        .Int("stage", SaveManager::GetCurrentWipe());
    // A writer holds only its text, so a nested object must have all its fields before it is
    // handed to the parent; fields added afterwards would not appear in the line.
    JsonLine levels;
    levels.Int("speed", SaveManager::GetSpeedUpdate())
        .Int("fuel", SaveManager::GetFuelUpdate())
        .Int("earn", SaveManager::GetEarnUpdate())
        .Int("offline", SaveManager::GetOfflineUpdate())
        .Int("speedOld", SaveManager::GetOldSpeedUpdate())
        .Int("fuelOld", SaveManager::GetOldFuelUpdate());
    line.Object("levels", levels);
    // Saves are failing: what the line shows since the last one that went through is not kept.
    line.Bool("unsaved", eng::Store::Unsaved());
}

// Without a rocket the whole "rocket" key is absent, so a reader has to treat it as optional
// instead of expecting zeros.
void Rocket(JsonLine& line) {
    MainObject* r = MainObject::Single();
    if (!r) return;
    JsonLine rocket;
    // This is the world position of the skin's height tracker, a separate reading from "height"
    // below. It stays 0 when the skin or its tracker is missing, so 0 alone does not prove that
    // the rocket is on the ground.
    float y = 0.0f;
    if (SkinBox* skin = r->Skin.Get())
        if (eng::GameObject* tracker = skin->HeightTracker.Get()) y = tracker->transform().position().y;
    // Read from the temperature bar's slider, so it is the value on the bar, in the slider's own
    // units. It stays 0 without the bars or the slider.
    float temperature = 0.0f;
    if (RocketBarController* bars = RocketBarController::InitSingle.Get())
        if (eng::ui::Slider* bar = bars->BarTemp.Get()) temperature = bar->value();
    const eng::ui::Slider* throttle = r->Accelerator.Get();
    rocket.Float("height", r->CurrentHeight())
        .Float("y", y)
        .Float("fuel", r->CurrentFuel())
        .Float("totalFuel", r->TotalFuel)
        .Float("temperature", temperature)
        .Float("throttle", throttle ? throttle->value() : 0.0f);
    // The keys repeat the field names letter for letter, "isFaling" included. Scripts look fields
    // up by name, so correcting the spelling here would break them.
    JsonLine flags;
    flags.Bool("inMenu", r->inMenu)
        .Bool("isLaunch", r->isLaunch)
        .Bool("isStart", r->isStart)
        .Bool("GameOver", r->GameOver)
        .Bool("isFaling", r->isFaling)
        .Bool("Boom", r->Boom)
        .Bool("isUp", r->isUp)
        .Bool("isExplosion", r->isExplosion)
        .Bool("CollectFalling", r->CollectFalling)
        .Bool("isEnd", r->isEnd)
        .Bool("isPause", r->isPause);
    rocket.Object("flags", flags);
    line.Object("rocket", rocket);
}

// The open windows and the coin amount always print. Only the "results" object depends on the
// results being open, so its presence is itself the signal.
void Results(JsonLine& line) {
    line.StringArray("windows", OpenWindows::Names());
    line.Int("coins", FinalWindow::CoinMoney());
    if (auto results = FinalWindow::OpenState()) {
        JsonLine r;
        r.Int("shown", results->shown).Int("bonus", results->bonus).Bool("x3", results->x3);
        line.Object("results", r);
    }
}

// The keys match the first four in "levels" from Progress, so a reader can pair a price with its
// level: prices.fuel belongs to levels.fuel.
void Prices(JsonLine& line) {
    JsonLine prices;
    prices.Int("speed", UpgradeManager::ChargedPrice(ListUpgrade::Speed))
        .Int("fuel", UpgradeManager::ChargedPrice(ListUpgrade::Fuel))
        .Int("earn", UpgradeManager::ChargedPrice(ListUpgrade::Earn))
        .Int("offline", UpgradeManager::ChargedPrice(ListUpgrade::Offline));
    line.Object("prices", prices);
}

// Fields of the flight's offers and the collect window: whether the extra-fuel pickup is live and
// takes a press, whether the final-explosion offer shows, and the coins of this flight's collect
// phase.
void FlightOffers(JsonLine& line) {
    // The search covers active objects only, so an offer whose object is switched off comes back
    // as null and prints false, the same as one that declines in Offered().
    const FinalExplosionButton* offer = eng::FindObjectOfType<FinalExplosionButton>();
    JsonLine offers;
    offers.Bool("extraFuel", RVFuel::AnyPressable()).Bool("finalExplosion", offer && offer->Offered());
    line.Object("offers", offers);
    const CoinController* coins = eng::FindObjectOfType<CoinController>();
    JsonLine collect;
    // Both counts are 0 when no controller is found, so 0 and 0 can mean either no coin phase or
    // one that has not spawned anything yet.
    collect.Int("spawned", coins ? coins->SpawnedCoins : 0).Int("caught", coins ? coins->CaughtCoins : 0);
    line.Object("collect", collect);
}

// Fields of skins and the wipe.
void Skins(JsonLine& line) {
    JsonLine skin;
    // The rocket name comes from the controller's current value, while the two numbers are read
    // straight from the store.
    skin.String("rocket", ListRocketsName(SkinsController::CurrentSkinRocket))
        .Int("number", eng::Store::GetInt(StoreKeys::NumSkin))
        .Int("planet", eng::Store::GetInt(StoreKeys::NumSkinPlanet));
    line.Object("skin", skin);
    // Found among active objects only: a hidden window, or none in the scene, is not shown.
    const WipeController* window = eng::FindObjectOfType<WipeController>();
    JsonLine wipe;
    wipe.Bool("shown", window && window->Shown());
    line.Object("wipe", wipe);
}

// Fields of mining, bots and the daily reward.
void Mining(JsonLine& line) {
    // Both fields are taken from one report, so they describe the same moment.
    const MiningController::MiningState state = MiningController::Report();
    JsonLine mining;
    mining.Bool("shown", state.shown).Int("amount", state.amount);
    line.Object("mining", mining);
    std::vector<JsonLine> bots;
    // The bot data lies in parallel arrays that share the slot index. The loop is bounded by the
    // heights, so the nicknames and beaten flags must have at least as many slots.
    for (size_t slot = 0; slot < BotLine::_height.size(); ++slot) {
        // A slot without a positive height is skipped; written this way, the test also drops NaN,
        // which "<= 0" would let through. Heights of 120, 0 and 300 give two entries, the second
        // from slot 2, so a place in the printed array is not a slot number.
        if (!(BotLine::_height[slot] > 0.0f)) continue;
        JsonLine bot;
        bot.Float("h", BotLine::_height[slot])
            .String("nick", BotLine::_textNick[slot])
            .Bool("beaten", BotLine::_rocketUp[slot]);
        bots.push_back(bot);
    }
    line.ObjectArray("bots", bots);
    const DailyRewardController::DailyState event = DailyRewardController::Report();
    JsonLine daily;
    daily.Bool("shown", event.shown).StringArray("stages", event.stages);
    line.Object("daily", daily);
}

// Fields of settings, language and the connection notice.
void Settings(JsonLine& line) {
    JsonLine settings;
    settings.Bool("shown", SettingWindowController::Shown())
        .Bool("sound", SettingWindowController::SoundOn())
        .Bool("haptic", SettingWindowController::HapticOn());
    line.Object("settings", settings);
    line.String("language", LocalText::Localization());
    JsonLine noConnection;
    noConnection.Bool("shown", NoConnectionController::Shown());
    line.Object("noConnection", noConnection);
}

// Fields of the sky: where the parallax layers stand, how many cloud groups and stars are on
// screen, the next planet, and the heat effects of the flying skin.
void Sky(JsonLine& line) {
    JsonLine sky;
    std::vector<float> layers;
    // Handles that no longer lead to a layer are left out, not printed as 0. With three handles
    // and the second one dead, the array has two values and the third layer stands at index 1.
    for (const auto& handle : ParallaxLayer::Layers)
        if (ParallaxLayer* layer = handle.Get()) layers.push_back(layer->transform().position().y);
    sky.FloatArray("layers", layers);
    int clouds = 0;
    // Each flag adds 0 or 1, so groups that are visible, hidden and visible count as 2. The stars
    // are counted the same way.
    for (const SkyScript* group : eng::FindObjectsOfType<SkyScript>()) clouds += group->isVisible;
    int stars = 0;
    for (const StarScript* star : eng::FindObjectsOfType<StarScript>()) stars += star->isVisible;
    sky.Int("clouds", clouds).Int("stars", stars);
    JsonLine planet;
    // Two separate objects feed this entry: the controller gives the height and the picture's
    // sprite decides "shown". Either may be missing without affecting the other's field.
    const PlanetBackgroundController* next = eng::FindObjectOfType<PlanetBackgroundController>();
    const PlanetVisible* picture = eng::FindObjectOfType<PlanetVisible>();
    const eng::SpriteRenderer* image = picture ? picture->ImagePlanet.Get() : nullptr;
    planet.Bool("shown", image && image->isVisible())
        .Float("y", next ? next->transform().position().y : 0.0f);
    sky.Object("planet", planet);
    // The glow and steam are looked up below the rocket's current skin, not across the scene, so
    // effects on another skin are not reported by mistake. Every step may yield null, and the null
    // is carried down to the neutral values printed at the end.
    MainObject* rocket = MainObject::Single();
    const SkinBox* skin = rocket ? rocket->Skin.Get() : nullptr;
    const FireTempAlpha* glow = skin ? skin->gameObject()->GetComponentInChildren<FireTempAlpha>() : nullptr;
    const eng::SpriteRenderer* glowSprite = glow ? glow->_spriteRender.Get() : nullptr;
    // The glow is the sprite's alpha; 0 means fully transparent, or no glow sprite at all.
    sky.Float("glow", glowSprite ? glowSprite->color().a : 0.0f);
    const SteamController* steam =
        skin ? skin->gameObject()->GetComponentInChildren<SteamController>() : nullptr;
    const eng::ParticleSystem* puffs = steam ? steam->SteamParticle.Get() : nullptr;
    const eng::AudioSource* hiss = SoundController::Single()->SteamSoundSource.Get();
    JsonLine steamLine;
    // "shown" asks whether the puffs' object is active in the hierarchy, while "rate" is the
    // emission setting. A hidden effect can therefore still print a rate above 0, and a reader
    // should check both.
    steamLine.Bool("shown", puffs && puffs->gameObject()->activeInHierarchy())
        .Float("rate", puffs ? puffs->emission().rateOverTime.constant() : 0.0f)
        .Float("volume", hiss ? hiss->volume() : 0.0f)
        .Bool("playing", hiss && hiss->isPlaying());
    sky.Object("steam", steamLine);
    line.Object("sky", sky);
}

}  // namespace StateReport
