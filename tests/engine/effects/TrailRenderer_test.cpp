/*
 * Drives one trail through a chain of stages in which points are laid by distance, expire by age,
 * stop while emission is off and go at once on a clear, so each expected count depends on the
 * frames run before it.
 */
#include "engine/effects/TrailRenderer.h"
#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace eng::test {
namespace {

class TrailRendererTest : public EngineTest {};

TEST_F(TrailRendererTest, LaysPointsAsItMovesAndLetsThemFade) {
    GameObject* o = GameObject::Create("trail");
    auto* t = o->AddComponent<TrailRenderer>([](TrailRenderer& tr) {
        tr.SetTime(0.5f);
        tr.SetMinVertexDistance(0.5f);
        tr.SetWidths(0.4f, 0.0f);
    });
    for (int i = 0; i < 20; ++i) {
        o->transform().SetPosition({0.0f, 0.25f * static_cast<float>(i), 0.0f});
        Frames(1);
    }
    // One point every other frame (0.5 units apart), each kept for half a second (30 frames).
    EXPECT_EQ(t->positionCount(), 10);
    EXPECT_EQ(t->GetPosition(0), (Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(t->GetPosition(9), (Vec3{0.0f, 4.5f, 0.0f}));
    EXPECT_TRUE(t->HasContent());
    // The last point lies at 4.5, and half of the 0.4 width on top of it gives 4.7.
    EXPECT_NEAR(t->bounds().max().y, 4.7f, 1e-4f);
    EXPECT_FLOAT_EQ(t->WidthAt(0.5f), 0.2f);

    t->SetEmitting(false);
    o->transform().SetPosition({0.0f, 10.0f, 0.0f});
    Frames(20);  // the first points are over half a second old
    EXPECT_LT(t->positionCount(), 10);
    EXPECT_EQ(t->GetPosition(t->positionCount() - 1), (Vec3{0.0f, 4.5f, 0.0f})) << "nothing laid while off";
    Time::SetTimeScale(0.0f);
    const int frozen = t->positionCount();
    Frames(60);
    EXPECT_EQ(t->positionCount(), frozen) << "trails age on scaled time";
    Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(t->positionCount(), 0);

    t->SetEmitting(true);
    // The object stands still, so one point is laid and the later frames never cover the 0.5 units
    // needed for another.
    Frames(3);
    EXPECT_EQ(t->positionCount(), 1);
    t->Clear();
    EXPECT_EQ(t->positionCount(), 0);
}

}  // namespace
}  // namespace eng::test
