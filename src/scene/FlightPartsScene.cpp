/*
 * Builds the flight's shared objects and adds the steering, catching and explosion parts to the
 * rocket skins. BuildFlightPartsScene registers the templates, fills their pools and creates the
 * controllers, the explosion offer and the hand hint. AddFlightParts works on one skin: it puts
 * the move box into a scaled steering space and makes a visible model plus hidden pieces at the
 * same places. FinishFlightParts must run after it, once the skin has its main body, and gives
 * that body a hidden flying copy too. The skin's two lists, HiddenOnExplosion and ShowOnExplosion,
 * hold what an explosion swaps.
 */
#include "scene/FlightPartsScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Find.h"
#include "engine/Prefabs.h"
#include "engine/effects/Animator.h"
#include "engine/effects/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flight/Coin.h"
#include "flight/CoinAutoDestroy.h"
#include "flight/CoinController.h"
#include "flight/CoinParentController.h"
#include "flight/ControlManager.h"
#include "flight/FinalExplosionButton.h"
#include "flight/FinalExplosionController.h"
#include "flight/HandSideController.h"
#include "flight/RVFuel.h"
#include "flight/RVFuelController.h"
#include "flight/ScoreLabel.h"
#include "flight/SeparationParts.h"
#include "flight/SeparationsController.h"
#include "flight/SideContol.h"
#include "flight/SkinBox.h"
#include "frame/SetCameraToCanvas.h"
#include "frame/VornObjectPool.h"
#include "scene/SceneBuild.h"
#include "scene/art/ArtNames.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;
using namespace scene;

namespace {

const Color kOutlineInk = Color::Hex(0x1B2440);

// The order decides what covers what in this scene: boosters 9, fire 11, coins 25. A white tint
// leaves the sprite's own colours as they are.
eng::SpriteRenderer* Sprite(GameObject* o, const char* sprite, int order, Color tint = Color::White()) {
    return o->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
        r.SetSprite(eng::Sprites::Find(sprite));
        r.SetSortingOrder(order);
        r.SetColor(tint);
    });
}

// A piece that flies off when the skin blows apart, thrown away from `centre`.
void Separable(GameObject* piece, GameObject* centre, bool gravity) {
    // Adds the physics body and the script that throws the piece. Both callers switch the piece
    // off straight afterwards, so it stays out of the simulation until it is shown. The centre is
    // passed on even when it is null.
    piece->AddComponent<eng::Rigidbody>([&](eng::Rigidbody& b) {
        b.SetMass(1.0f);
        b.SetDrag(0.3f);
        b.SetAngularDrag(0.5f);
        b.SetUseGravity(gravity);
    });
    piece->AddComponent<SeparationParts>([&](SeparationParts& p) { p.ExplosionCenter = centre; });
}

// A side booster: a slim body with its nose, `side` -1 on the left, 1 on the right.
GameObject* Booster(const std::string& name, GameObject* parent, Vec3 at, float length, int side) {
    GameObject* booster = Make(name, parent, at);
    // The booster's body counts as 2.2 units high before scaling, so dividing by 2.2 makes it
    // `length` high. The nose sits at 1.1, half of that, which is the top edge at whatever length.
    booster->transform().SetLocalScale({0.42f, length / 2.2f, 1.0f});
    eng::SpriteRenderer* body = Sprite(booster, art::kRocketBody, 9, Color::Hex(0xE8ECF4));
    body->SetFlipX(side > 0);
    GameObject* nose = Make("Nose", booster, {0, 1.1f, 0});
    // The nose inherits the body's stretch, and this scale takes it out again. For a length of 4.4
    // the body is scaled by 2 and the nose by 0.21, and together that is 0.42, the same as its
    // width scale. The nose keeps its shape on long and short boosters; a length of 0 would divide
    // by zero.
    nose->transform().SetLocalScale({1.0f, 0.42f * 2.2f / length, 1.0f});
    Sprite(nose, art::kRocketNose, 9, Color::Hex(0xFF6B4A));
    return booster;
}

// A copy of `look`'s sprites (the object and its children, local placement and all) under `parent`.
GameObject* CopyLook(const GameObject* look, GameObject* parent, const std::string& name) {
    GameObject* copy = Make(name, parent, look->transform().localPosition());
    copy->transform().SetLocalScale(look->transform().localScale());
    copy->transform().SetLocalEulerAngles(look->transform().localEulerAngles());
    // Only the sprite, its order and its colour are taken over. Scripts, colliders and the like
    // stay with the source, so the copy is a bare picture. An object without a sprite still gets
    // an empty copy, which keeps its children in place.
    if (const auto* r = look->GetComponent<eng::SpriteRenderer>())
        copy->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& c) {
            c.SetSprite(r->sprite());
            c.SetSortingOrder(r->sortingOrder());
            c.SetColor(r->color());
        });
    // The copies are hung under `copy` while the source's children are being walked, so `parent`
    // must not lie inside `look`, or the walk would run into its own copies.
    for (const auto& child : look->children()) CopyLook(child.get(), copy, child->name());
    return copy;
}

// The hint's images slide from side to side while it shows.
void AddSwayAnimation(GameObject* hand) {
    auto clip = std::make_shared<eng::AnimatorClip>();
    clip->name = "Sway";
    clip->loop = true;
    clip->length = 1.6f;
    // The track finds its target by name, a child called "Hand", so the animator belongs on the
    // object above it; the caller passes the whole hint. The first and last keys are both -170, so
    // the loop restarts without a jump.
    clip->tracks = {eng::AnimatorTrack::Of("Hand", eng::AnimatorProperty::LocalPositionX,
                                           {{0.0f, -170.0f}, {0.8f, 170.0f}, {1.6f, -170.0f}})};
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->states.push_back(eng::AnimatorState{"Sway", clip, 1.0f, {}});
    hand->AddComponent<eng::Animator>()->SetController(controller);
}

// ---- templates --------------------------------------------------------------------------------

GameObject* BuildScoreLabel(eng::Transform* parent) {
    GameObject* root = GameObject::Create("ScoreLabel", parent);
    // One canvas pixel becomes a hundredth of a world unit: 300 by 110 pixels give a label of 3 by
    // 1.1 units. The text size of 72 is in those pixels as well.
    root->transform().SetLocalScale({0.01f, 0.01f, 1});
    root->AddComponent<ui::RectTransform>([](ui::RectTransform& r) { r.SetSizeDelta({300, 110}); });
    root->AddComponent<ui::Canvas>([](ui::Canvas& c) {
        c.SetRenderMode(ui::RenderMode::WorldSpace);
        c.SetSortingOrder(30);
    });
    root->AddComponent<SetCameraToCanvas>();
    GameObject* textObject = UiFill("Text", root);
    ui::Text* text = UiText(textObject, "+0$", 72, Color::Hex(0xFFE14D));
    UiOutline(textObject, 4.0f, kOutlineInk);
    root->AddComponent<ScoreLabel>([&](ScoreLabel& s) { s.TextLabel = text; });
    // Pops in, fades, and ends in Despawn 0.8 s after it shows.
    auto clip = std::make_shared<eng::AnimatorClip>();
    clip->name = "Show";
    clip->length = 0.8f;
    clip->tracks = {
        eng::AnimatorTrack::Of("Text", eng::AnimatorProperty::LocalScaleX,
                               {{0.0f, 0.5f}, {0.15f, 1.2f}, {0.3f, 1.0f}}),
        eng::AnimatorTrack::Of("Text", eng::AnimatorProperty::LocalScaleY,
                               {{0.0f, 0.5f}, {0.15f, 1.2f}, {0.3f, 1.0f}}),
        eng::AnimatorTrack::ColorAlpha<ui::Text>("Text", {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.8f, 0.0f}}),
    };
    // An empty path aims the track at the root, where the ScoreLabel is. The check for an active
    // object keeps a label that is already switched off from being despawned again.
    eng::AnimatorTrack end =
        eng::AnimatorTrack::Float("", {{0.0f, 0.0f}, {0.8f, 1.0f}}, [](GameObject& o, float v) {
            if (v < 0.5f) return;
            if (auto* label = o.GetComponent<ScoreLabel>(); label && o.activeInHierarchy()) label->Despawn();
        });
    // The value has to jump, not slide. Without the step it would pass 0.5 at 0.4 s, halfway to
    // the key at 0.8 s, and the label would go before its fade had even begun.
    end.step = true;
    clip->tracks.push_back(std::move(end));
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->states.push_back(eng::AnimatorState{"Show", clip, 1.0f, {}});
    root->AddComponent<eng::Animator>()->SetController(controller);
    return root;
}

GameObject* BuildCoin(eng::Transform* parent) {
    GameObject* root = GameObject::Create("Coin", parent);
    // The collider and the Coin script are on the root, and the picture is a child with its own
    // scale, so the coin's look can be resized without changing how easily it is caught.
    root->AddComponent<eng::CircleCollider2D>([](eng::CircleCollider2D& c) {
        c.SetRadius(0.38f);
        c.SetIsTrigger(true);
    });
    root->AddComponent<Coin>(
        [](Coin& c) { c.LabelPrefab = eng::Prefabs::Template(FlightPartsScene::kScoreLabelPrefab); });
    GameObject* look = Make("CoinLook", root);
    look->transform().SetLocalScale({0.8f, 0.8f, 1});
    Sprite(look, art::kCoin, 25);
    look->AddComponent<CoinAutoDestroy>();
    return root;
}

GameObject* BuildFuelPickup(eng::Transform* parent) {
    GameObject* root = GameObject::Create("FuelPickup", parent);
    auto* fuel = root->AddComponent<RVFuel>();
    // A world-space canvas travels with the pickup; its button takes the press.
    GameObject* canvas = Make("FuelCanvas", root);
    // 200 by 240 pixels at a hundredth make a pickup of 2 by 2.4 units. The sorting order of 40
    // puts it above the coins at 25 and the score labels at 30, so they do not cover the button.
    canvas->transform().SetLocalScale({0.01f, 0.01f, 1});
    canvas->AddComponent<ui::RectTransform>([](ui::RectTransform& r) { r.SetSizeDelta({200, 240}); });
    canvas->AddComponent<ui::Canvas>([](ui::Canvas& c) {
        c.SetRenderMode(ui::RenderMode::WorldSpace);
        c.SetSortingOrder(40);
    });
    canvas->AddComponent<SetCameraToCanvas>();
    // A canvas passes presses to its buttons only through a raycaster. The score label has none
    // because nothing on it is pressed.
    canvas->AddComponent<ui::GraphicRaycaster>();
    GameObject* button = UiCentered("ExtraFuelButton", canvas, {0, 10}, {150, 185});
    UiImage(button, art::kFuelCanister, Color::White(), true);
    ui::Button* pickUp = button->AddComponent<ui::Button>();
    ButtonFeel(pickUp);
    pickUp->onClick.Add(fuel, &RVFuel::PickUpFuel);
    GameObject* video = UiCentered("Video", button, {58, 78}, {64, 64});
    UiImage(video, art::kIconVideo, Color::White());
    GameObject* label = UiCentered("Label", canvas, {0, -100}, {220, 60});
    UiText(label, "+FUEL", 44, Color::White());
    GameText(label, "FLIGHT_EXTRA_FUEL");
    UiOutline(label, 3.0f, kOutlineInk);
    return root;
}

// Creates one pool object for a registered template. The template is asked for here, so the
// Register call for that name has to come first.
GameObject* Pool(const char* prefab, int preload) {
    GameObject* o = GameObject::Create(std::string("Pool (") + prefab + ")");
    o->AddComponent<VornPoolObject::VornObjectPool>([&](VornPoolObject::VornObjectPool& p) {
        p.Prefab = eng::Prefabs::Template(prefab);
        p.Preload = preload;
    });
    return o;
}

// ---- UI ---------------------------------------------------------------------------------------

void BuildFinalExplosionOffer() {
    // Beside the rocket's nose on the pad; from the launch it rides with the selected skin, high
    // enough to stay clear of the press area.
    GameObject* holder = Make("FinalExplosionButton", nullptr, {0, 8.7f, 0});
    // The canvas hangs under the holder and has no place of its own, so moving the holder carries
    // the whole offer along. The order of 40 keeps it in front of the rocket's sprites.
    GameObject* canvas = WorldCanvas("FinalExplosionCanvas", holder, {0, 0, 0}, {360, 170});
    canvas->GetComponent<ui::Canvas>()->SetSortingOrder(40);
    canvas->AddComponent<ui::GraphicRaycaster>();
    GameObject* offer = UiCentered("FinalExplosionOffer", canvas, {0, 0}, {340, 150});
    UiImage(offer, art::kButtonAccent, Color::White(), true, ui::Image::Type::Sliced);
    GameObject* label = UiCentered("Label", offer, {-30, 0}, {260, 120});
    UiText(label, "BOOM!", 60, Color::White());
    GameText(label, "FLIGHT_BOOM");
    UiOutline(label, 3.0f, kOutlineInk);
    GameObject* video = UiCentered("Video", offer, {118, 0}, {72, 72});
    UiImage(video, art::kIconVideo, Color::White());
    // The script sits on the holder and gets the offer as its MainButton. It can hide the offer
    // without switching off the object it runs on itself.
    auto* button =
        holder->AddComponent<FinalExplosionButton>([&](FinalExplosionButton& b) { b.MainButton = offer; });
    ui::Button* start = offer->AddComponent<ui::Button>();
    ButtonFeel(start);
    start->onClick.Add(button, &FinalExplosionButton::StartFinalExplosion);
}

void BuildHandHint() {
    GameObject* hud = UiCanvas("CollectHud", 5);
    // Anchored at 15 percent of the screen's height and centred sideways, so the hint keeps its
    // place in the lower part on tall and short screens alike.
    GameObject* hint =
        UiElement("HandSideController", hud, {0.5f, 0.15f}, {0.5f, 0.15f}, {0.5f, 0.5f}, {0, 0}, {600, 260});
    // The arrows stay inside the screen's edges, even on the narrowest screens.
    for (int side : {-1, 1}) {
        GameObject* arrow =
            UiCentered(side < 0 ? "ArrowLeft" : "ArrowRight", hint, {side * 220.0f, 40}, {44, 44});
        // A white square turned by 45 degrees shows as a diamond. Its corner reaches about 31 from
        // its centre, to 251 from the hint's middle, within the hint's half width of 300.
        arrow->transform().SetLocalEulerAngles({0, 0, 45});
        UiImage(arrow, art::kWhiteSquare, Color::White());
    }
    GameObject* hand = UiCentered("Hand", hint, {0, 0}, {150, 150});
    UiImage(hand, art::kIconHand, Color::White());
    AddSwayAnimation(hint);
    hint->AddComponent<HandSideController>();
}

}  // namespace

void AddFlightParts(SkinBox& skin, float width, float height) {
    GameObject* root = skin.gameObject();
    GameObject* moveBox = skin.MoveBox.Get();
    GameObject* rotateBox = skin.RotateBox.Get();
    // A skin without both boxes is left as it was. It then has no model either, and
    // FinishFlightParts passes over it.
    if (!moveBox || !rotateBox) return;
    const float half = height * 0.5f;

    // The steering sets the box's local x to 1.8 times the finger's world x; in this space that
    // puts the rocket right under the finger.
    GameObject* steer = Make("SteerSpace", root);
    // The two scales cancel out, so the rocket keeps its width and only its movement is scaled. A
    // finger at 2 sets the box's local x to 3.6, and 3.6 / 1.8 is 2 again in the root's space.
    // Changing one scale without the other would stretch the skin.
    steer->transform().SetLocalScale({1.0f / SideContol::kFollowScale, 1, 1});
    moveBox->transform().SetParent(&steer->transform(), false);
    moveBox->transform().SetLocalScale({SideContol::kFollowScale, 1, 1});

    // The parachute goes where the steering takes the rocket.
    if (GameObject* parachute = skin.Parachute.Get())
        parachute->transform().SetParent(&moveBox->transform(), false);

    // Catches coins in the collect phase, wherever the steering has taken the rocket.
    GameObject* catcher = Make("CoinCatcher", moveBox);
    // The tag marks this collider as the one that catches coins. It hangs on the move box and not
    // on the rotate box, so it follows the steering but does not tilt with the rocket.
    catcher->SetTag(Coin::kCatchTag);
    catcher->AddComponent<eng::BoxCollider2D>([&](eng::BoxCollider2D& b) {
        // Larger than the rocket by 0.3 on the left and right and by 0.2 above and below, so a
        // coin that just brushes the hull still counts.
        b.SetSize({width + 0.6f, height + 0.4f});
        b.SetIsTrigger(true);
    });

    // The model gathers what disappears in the explosion, so a single entry in the hide list is
    // enough. The pieces that appear must hang beside it, on the rotate box; inside the model they
    // would be hidden with it.
    GameObject* model = Make("Skin_3D", rotateBox);
    skin.Skin_3D = model;
    skin.HiddenOnExplosion.emplace_back(model);
    // A little below the middle: for a height of 4 it lies at -0.4. Pieces above this point are
    // thrown up and away, the boosters lower down outwards and down.
    GameObject* centre = Make("ExplosionCenter", rotateBox, {0, -half * 0.2f, 0});

    // For a height of 4 the booster is 1.8 long and centred at -2 + 0.9 + 0.1 = -1. Its lower end
    // is then at -1.9, which is 0.1 above the rocket's lower end.
    const float boosterLength = height * 0.45f;
    const float boosterY = -half + boosterLength * 0.5f + 0.1f;
    for (int side : {-1, 1}) {
        const Vec3 at{side * (width * 0.5f + 0.12f), boosterY, 0};
        const std::string suffix = side < 0 ? "L" : "R";
        Booster("SideBooster" + suffix, model, at, boosterLength, side);
        // A twin of the booster just made, with the same place, length and side. When the model is
        // hidden and the twin shown, the swap itself cannot be seen; what shows is the twin flying
        // off.
        GameObject* piece = Booster("SidePiece" + suffix, rotateBox, at, boosterLength, side);
        Separable(piece, centre, true);
        piece->SetActive(false);
        skin.ShowOnExplosion.emplace_back(piece);
        // Where the booster broke off, the body burns for the rest of the climb.
        GameObject* fire =
            Make(SeparationsController::kFireExplosion, rotateBox, {side * width * 0.42f, boosterY, 0});
        // The fire sits at 0.42 of the width, just inside the hull's edge at 0.5, and its order of
        // 11 draws it over the boosters. The tilt is mirrored: 20 degrees on the left, -20 on the
        // right.
        fire->transform().SetLocalScale({0.35f, 0.6f, 1});
        fire->transform().SetLocalEulerAngles({0, 0, side * -20.0f});
        Sprite(fire, art::kFlame, 11, Color::Hex(0xFFB347));
        fire->SetActive(false);
        skin.ShowOnExplosion.emplace_back(fire);
    }
}

void FinishFlightParts() {
    for (SkinBox* skin : eng::FindObjectsOfTypeAll<SkinBox>()) {
        GameObject* look = skin->MainRocketPart.Get();
        GameObject* model = skin->Skin_3D.Get();
        GameObject* rotateBox = skin->RotateBox.Get();
        // A main part that already has SeparationParts is the flying copy from an earlier run,
        // because the end of this loop puts the copy in the field. Such a skin is skipped, so a
        // repeated call does not add a second copy.
        if (!look || !model || !rotateBox || look->GetComponent<SeparationParts>()) continue;
        GameObject* centre = nullptr;
        if (eng::Transform* c = rotateBox->transform().Find("ExplosionCenter")) centre = c->gameObject();
        // Keeps the body where it stands in the world while it moves into the model, so that it is
        // hidden together with the boosters. The copy is made after this step: the local turn and
        // scale it reads are then relative to the model, which has no offset in the rotate box.
        look->transform().SetParent(&model->transform(), true);
        GameObject* piece = CopyLook(look, rotateBox, "MainRocketPart");
        piece->transform().SetPosition(look->transform().position());
        // It stays with the rocket in the final explosion, so it must not fall on its own.
        Separable(piece, centre, false);
        piece->SetActive(false);
        skin->ShowOnExplosion.emplace_back(piece);
        // From here on the skin's main part means the flying piece. The visible original is
        // reached only through the model.
        skin->MainRocketPart = piece;
    }
}

void BuildFlightPartsScene() {
    // The score label comes first because BuildCoin asks for its template. All three must be
    // registered before the pools and controllers below, which ask for theirs as well.
    eng::Prefabs::Register(FlightPartsScene::kScoreLabelPrefab, BuildScoreLabel);
    eng::Prefabs::Register(FlightPartsScene::kCoinPrefab, BuildCoin);
    eng::Prefabs::Register(FlightPartsScene::kFuelPickupPrefab, BuildFuelPickup);
    // Ready before the busiest collect phase, so a flight creates no clone.
    Pool(FlightPartsScene::kScoreLabelPrefab, 20);
    Pool(FlightPartsScene::kCoinPrefab, 20);
    Pool(FlightPartsScene::kFuelPickupPrefab, 1);

    // One container for the coins in play. The controller gets it together with the template, so
    // the container has to exist before the controller is set up.
    GameObject* container = GameObject::Create("CoinParent");
    container->AddComponent<CoinParentController>();
    GameObject::Create("CoinController")->AddComponent<CoinController>([&](CoinController& c) {
        c.CoinPrefab = eng::Prefabs::Template(FlightPartsScene::kCoinPrefab);
        c.CoinParent = container;
    });

    GameObject::Create("ControlManager")->AddComponent<ControlManager>([](ControlManager& c) {
        c.Enable = true;
    });
    GameObject::Create("SideContol")->AddComponent<SideContol>();
    GameObject::Create("SeparationsController")->AddComponent<SeparationsController>();
    GameObject::Create("FinalExplosionController")->AddComponent<FinalExplosionController>();
    BuildFinalExplosionOffer();

    // The pickup falls relative to the view, so it drops in from the top right whatever the climb.
    GameObject* fuelParent = nullptr;
    // Without a main camera the parent stays null, and the fuel controller is still created and
    // receives that null.
    if (GameObject* camera = eng::FindObjectByName("Main Camera", true))
        fuelParent = Make("FuelParent", camera);
    GameObject::Create("RVFuelController")->AddComponent<RVFuelController>([&](RVFuelController& r) {
        r.FuelPrefab = eng::Prefabs::Template(FlightPartsScene::kFuelPickupPrefab);
        r.FuelParent = fuelParent;
    });

    BuildHandHint();
}
