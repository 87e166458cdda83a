/*
 * Arms itself at launch and then, on request, turns a skin from intact to blown apart. Start
 * subscribes LaunchBegun, which copies the remote switch into SeparationsEnable.
 * SeparationPartsStart does nothing while that flag is false or the rocket has no skin. It swaps
 * the visible objects first and reads the piece cache afterwards, so a piece that joins the cache
 * on being shown is thrown too.
 */
#include "flight/SeparationsController.h"

#include <vector>

#include "data/OutsideParameters.h"
#include "flight/MainObject.h"
#include "flight/SeparationParts.h"
#include "flight/SkinBox.h"

void SeparationsController::Start() {
    MainObject::LaunchBeganAction.Add(this, &SeparationsController::LaunchBegun);
}

void SeparationsController::OnDestroy() {
    MainObject::LaunchBeganAction.Remove(this, &SeparationsController::LaunchBegun);
    MonoSingleton<SeparationsController>::OnDestroy();
}

void SeparationsController::LaunchBegun() {
    // One launch is enough: after this the switch keeps its value for the rest of this object's
    // life.
    MainObject::LaunchBeganAction.Remove(this, &SeparationsController::LaunchBegun);
    SeparationsEnable = OutsideParameters::SeparationSideRocketsEnable();
}

void SeparationsController::SeparationPartsStart(bool full) {
    if (!SeparationsEnable) return;
    MainObject* rocket = MainObject::Single();
    SkinBox* skin = rocket ? rocket->Skin.Get() : nullptr;
    if (!skin) return;
    if (eng::GameObject* indicators = skin->Indicators.Get()) indicators->SetActive(false);
    for (const auto& o : skin->HiddenOnExplosion)
        if (eng::GameObject* hidden = o.Get()) hidden->SetActive(false);
    for (const auto& o : skin->ShowOnExplosion) {
        eng::GameObject* shown = o.Get();
        // On a full throw the object named by kFireExplosion is left as it is, while the others in
        // the list are shown.
        if (!shown || (full && shown->name() == kFireExplosion)) continue;
        shown->SetActive(true);
    }
    eng::GameObject* main = skin->MainRocketPart.Get();
    // The main body flies off in a full throw, so the extra object becomes its child and travels
    // with it.
    if (full && main)
        if (eng::GameObject* extra = skin->Skin_AdditionalGO.Get())
            extra->transform().SetParent(&main->transform(), true);
    // A copy: a throw never changes the list, but the pieces' own handlers might.
    const std::vector<eng::Handle<SeparationParts>> pieces = SeparationParts::SeparationPartsCache;
    for (const auto& handle : pieces) {
        SeparationParts* piece = handle.Get();
        // The handle is resolved at each turn because an earlier piece's throw may have destroyed
        // this one.
        if (!piece || (!full && piece->gameObject() == main)) continue;
        piece->AddExplosionForce();
    }
}
