// The skin blowing apart: the swap of the intact look for its pieces and the throw of each piece
// away from its explosion centre, in the final and in the overheat explosion.
#include <cmath>

#include "engine/Random.h"
#include "flight/FlightPartsTestSupport.h"
#include "flight/SeparationsController.h"

namespace flight::test {
namespace {

// Fixture for a rocket already in flight with its skin still whole, so that each test sets off its
// own kind of explosion. The pieces are taken from the skin's ShowOnExplosion list.
class SeparationTest : public FlightPartsTest {
protected:
    void SetUp() override {
        FlightPartsTest::SetUp();
        StoreAutoFinalExplosion(false);
        // Marks the first overheat warning's slow motion as already seen, so that it cannot change
        // the time scale while speeds and frame counts are measured.
        eng::Store::SetInt(StoreKeys::FirstSlow, 1);
        Launch();
        Frames(30);
    }
    // Searches the skin's own list, so a piece is found while it is still switched off. Null if no
    // entry has the name; empty entries are skipped.
    static eng::GameObject* Piece(const std::string& name) {
        for (const auto& o : Skin().ShowOnExplosion)
            if (o && o->name() == name) return o.Get();
        return nullptr;
    }
    // One active fire is enough. The name is compared with the controller's own constant, so the
    // test follows a change of it.
    static bool AnyFireShows() {
        for (const auto& o : Skin().ShowOnExplosion)
            if (o && o->name() == SeparationsController::kFireExplosion && o->activeSelf()) return true;
        return false;
    }
    static eng::Vec3 Velocity(eng::GameObject* piece) {
        return piece->GetComponent<eng::Rigidbody>()->velocity();
    }
};

TEST_F(SeparationTest, TheFinalExplosionThrowsTheSidePiecesAndKeepsTheMainBody) {
    Rocket().StartExplosion(false);
    EXPECT_FALSE(Skin().Skin_3D->activeSelf()) << "the intact look hides";
    EXPECT_FALSE(Skin().Indicators->activeSelf());
    EXPECT_TRUE(AnyFireShows());
    // The push shows in a body's velocity only after a physics step has run, and two frames leave
    // room for one.
    Frames(2);
    eng::GameObject* left = Piece("SidePieceL");
    eng::GameObject* right = Piece("SidePieceR");
    ASSERT_TRUE(left && right);
    // Sideways 0.6 x c (6 to 7.8) away from the centre, and down 0.6 x d, the centre above them.
    EXPECT_LE(Velocity(left).x, -6.0f * 0.98f);
    // The factor c is a whole number from 10 to 13, so the sideways speed lies between 0.6 x 10 =
    // 6 and 0.6 x 13 = 7.8. The lower bound is eased by 2% for what drag takes off in the first
    // steps.
    EXPECT_GE(Velocity(left).x, -7.8f);
    EXPECT_GE(Velocity(right).x, 6.0f * 0.98f);
    EXPECT_LE(Velocity(right).x, 7.8f);
    EXPECT_LT(Velocity(left).y, -5.0f);
    // The axis and direction of the spin are left open; the sum of the absolute values only shows
    // that the piece turns at all.
    const eng::Vec3 spin = left->GetComponent<eng::Rigidbody>()->angularVelocity();
    EXPECT_GT(std::fabs(spin.x) + std::fabs(spin.y) + std::fabs(spin.z), 0.0f) << "and spin";

    eng::GameObject* main = Skin().MainRocketPart.Get();
    EXPECT_TRUE(main->activeSelf());
    // The main body is switched on in place of the intact look but gets no push, so it keeps its
    // fixed offset of -0.26 from the skin.
    EXPECT_FALSE(main->GetComponent<SeparationParts>()->_isExplosion) << "the main body flies on";
    EXPECT_NEAR(main->transform().position().y - Skin().transform().position().y, -0.26f, 1e-3f)
        << "it rides with the rocket";

    // Out of every camera's view the thrown pieces switch off.
    ASSERT_GE(FramesUntil([&] { return !left->activeSelf() && !right->activeSelf(); }, 240), 0);
    EXPECT_TRUE(main->activeSelf());
}

TEST_F(SeparationTest, TheOverheatExplosionThrowsTheMainBodyTooAndShowsNoFire) {
    Rocket().BoomActivate();
    EXPECT_FALSE(AnyFireShows());
    eng::GameObject* main = Skin().MainRocketPart.Get();
    ASSERT_TRUE(main->activeSelf());
    // This flag is the difference from the final explosion, where the main body is shown but not
    // thrown.
    EXPECT_TRUE(main->GetComponent<SeparationParts>()->_isExplosion);
    Frames(2);
    // Straight above its centre: a push of 2 or 3 to either side, and up, away from the centre.
    const float side = std::fabs(Velocity(main).x);
    // The push has only two possible sizes and either sign, so the absolute value must lie within
    // 0.1 of 2 or of 3.
    EXPECT_TRUE(std::fabs(side - 2.0f) < 0.1f || std::fabs(side - 3.0f) < 0.1f) << side;
    EXPECT_GT(Velocity(main).y, 5.0f);
}

TEST_F(SeparationTest, ThePiecesDrawsComeInTheirOrder) {
    eng::GameObject* left = Piece("SidePieceL");
    left->SetActive(true);
    auto* body = left->GetComponent<eng::Rigidbody>();
    // Without drag the sideways speed stays exactly what the push gave it, so it can be compared
    // as a plain product.
    body->SetDrag(0.0f);
    // The seed is set twice: the first run reads the two numbers in advance, the second lets the
    // piece draw the same ones. The first draw must go sideways and the second down, so any extra
    // or swapped draw in the piece breaks the match.
    eng::Random::Seed(99);
    const int c = eng::Random::Range(10, 14);
    const int d = eng::Random::Range(10, 14);
    eng::Random::Seed(99);
    left->GetComponent<SeparationParts>()->AddExplosionForce();
    Frames(2);
    EXPECT_FLOAT_EQ(body->velocity().x, -0.6f * static_cast<float>(c));
    EXPECT_LT(body->velocity().y, -0.6f * static_cast<float>(d) + 0.01f) << "and gravity since";
    // Gravity has acted for a step or so since the push, so the fall may be faster than 0.6 x d,
    // but by less than 1.
    EXPECT_GT(body->velocity().y, -0.6f * static_cast<float>(d) - 1.0f);
}

TEST_F(SeparationTest, WithTheRemoteSwitchOffTheSkinStaysWhole) {
    // Only the change of look hangs on this switch; the explosion itself must still start.
    SeparationsController::Single()->SeparationsEnable = false;
    Rocket().StartExplosion(false);
    EXPECT_TRUE(Skin().Skin_3D->activeSelf());
    EXPECT_FALSE(AnyFireShows());
    EXPECT_TRUE(Rocket().isExplosion) << "the throttle script runs all the same";
}

TEST_F(SeparationTest, EverySkinCarriesItsPiecesAndAMoveUpSkinsTrainHangsOutsideItsModel) {
    for (SkinBox* box : eng::FindObjectsOfTypeAll<SkinBox>()) {
        SCOPED_TRACE(box->gameObject()->name());
        ASSERT_TRUE(box->Skin_3D && box->MainRocketPart);
        EXPECT_NE(box->MainRocketPart.Get(), box->Skin_3D.Get());
        EXPECT_FALSE(box->MainRocketPart->activeSelf()) << "the piece shows only when the skin blows apart";
        EXPECT_NE(box->MainRocketPart->GetComponent<SeparationParts>(), nullptr);
        EXPECT_GE(box->ShowOnExplosion.size(), 5u) << "two side pieces, two fires and the main body";
        if (!box->IsMoveUp) continue;
        // The final explosion hides the model; the trail shows under the upper stage that flies on.
        EXPECT_NE(box->RotateBox->transform().Find("Train"), nullptr);
        EXPECT_EQ(box->Skin_3D->transform().Find("MainRocketPart")->Find("Train"), nullptr);
    }
}

}  // namespace
}  // namespace flight::test
