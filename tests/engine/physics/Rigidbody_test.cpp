/*
 * Checks that quaternions agree with the transform matrix on Euler angles, then that 3D bodies
 * turn forces and torques into motion as worked out by hand. The body tests keep one piece through
 * several phases, so each phase starts from the velocity or spin left by the one before.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace eng::test {
namespace {

constexpr double kStep = 0.02;

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(QuatTest, EulerAnglesMeanWhatTheTransformMatrixMeans) {
    // The rows with 90 and -90 about x are the poles, where different triples name the same
    // rotation, and 89.9 comes close to one. Comparing rotated axes avoids depending on which
    // triple ToEuler picks.
    const Vec3 angles[] = {{0, 0, 90},      {30, 0, 0},     {0, 45, 0},  {10, 20, 30},
                           {-60, 135, 250}, {89.9f, 10, 5}, {90, 30, 0}, {-90, 0, 40}};
    const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vec3& e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Mat4 m = Mat4::TRS({}, e, {1, 1, 1});
        const Quat q = Quat::FromEuler(e);
        // Euler angles are not unique; the rotation they name must be.
        const Quat back = Quat::FromEuler(q.ToEuler());
        for (const Vec3& v : axes) {
            ExpectNear(q.Rotate(v), m.MultiplyVector(v), 1e-5f);
            ExpectNear(back.Rotate(v), m.MultiplyVector(v), 1e-4f);
        }
    }
}

class RigidbodyTest : public EngineTest {
protected:
    static void Steps(int n) { Frames(n, kStep); }
};

TEST_F(RigidbodyTest, ImpulseAndGravityThrowAPieceOnAnArc) {
    GameObject* o = GameObject::Create("piece");
    o->transform().SetPosition({1, 2, 3});
    auto* rb = o->AddComponent<Rigidbody>([](Rigidbody& r) {
        r.SetMass(2.0f);
        r.SetDetectCollisions(false);
    });
    // An impulse is divided by the mass once, without the step length: {4, 10, 0} / 2 gives the
    // start velocity {2, 5, 0} used below.
    rb->AddForce({4, 10, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity(), Vec3(0, 0, 0)) << "forces act at the next step";
    const int n = 20;
    Steps(n);
    const float h = static_cast<float>(kStep), g = Physics2D::kGravity.y;
    ExpectNear(rb->velocity(), {2, 5 + g * h * n, 0}, 1e-4f);
    const Vec3 expected{1 + 2 * h * n, 2 + 5 * h * n + g * h * h * n * (n + 1) / 2.0f, 3};
    ExpectNear(o->transform().position(), expected, 1e-4f);

    // Code that moves the piece teleports it; it flies on from there with the same velocity.
    o->transform().SetPosition({-5, 0, 0});
    Steps(1);
    // The velocity is read after the step because the position advances with the already updated
    // velocity.
    ExpectNear(o->transform().position(), Vec3(-5, 0, 0) + rb->velocity() * h, 1e-4f);

    // Without gravity, or kinematic, it keeps still.
    rb->SetVelocity({});
    rb->SetUseGravity(false);
    Steps(5);
    ExpectNear(rb->velocity(), {}, 0.0f);
    rb->SetUseGravity(true);
    rb->SetIsKinematic(true);
    const Vec3 held = o->transform().position();
    Steps(5);
    EXPECT_EQ(o->transform().position(), held);
}

TEST_F(RigidbodyTest, TorqueSpinsThroughTheInertiaUpToTheSpinLimit) {
    GameObject* o = GameObject::Create("piece");
    auto* rb = o->AddComponent<Rigidbody>([](Rigidbody& r) {
        r.SetUseGravity(false);
        r.SetInertiaTensor({1, 1, 2});
        // Drag would slow the spin from step to step and spoil the constant rate expected below.
        r.SetAngularDrag(0.0f);
    });
    rb->AddTorque({0, 0, 4});  // a continuous force: acts over one step
    Steps(1);
    const float h = static_cast<float>(kStep);
    // Torque 4 over inertia 2 gives 2 rad/s per second, so one step of 0.02 s leaves 0.04 rad/s.
    ExpectNear(rb->angularVelocity(), {0, 0, 4 / 2.0f * h}, 1e-6f);
    EXPECT_NEAR(o->transform().eulerAngles().z, 4 / 2.0f * h * h * kRadToDeg, 1e-4f);
    Steps(9);
    EXPECT_NEAR(o->transform().eulerAngles().z, 4 / 2.0f * h * h * 10 * kRadToDeg, 1e-3f)
        << "it keeps spinning";

    // Without a limit the step would add about {6, 4, 3.59} to the spin, roughly 8.1 rad/s in all.
    // The check is on the length of the vector, not on each axis.
    rb->AddTorque({300, 200, 359});
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().Magnitude(), rb->maxAngularVelocity(), 1e-4f);
}

}  // namespace
}  // namespace eng::test
