/*
 * Checks the per-frame visibility pass that tells components when their renderer enters or leaves
 * the view of an enabled camera, and the jobs that run before and after it. The fixture sets up
 * one camera and a 1 x 1 sprite; each MakeSprite object carries a Watcher that writes its notices
 * to one global list. A test makes a change, runs a frame and then empties the list with Take.
 * Notices come from the pass and not from the change itself, so a frame has to run before they can
 * be read.
 */
#include "engine/render/RenderModules.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace eng::test {
namespace {

// Shared by the Watchers of a test, which have no link to the fixture. It outlives a test, so
// SetUp clears it.
std::vector<std::string> g_notices;

// Records its label with + on entering the view and - on leaving it, so a list such as a+, b-
// shows both who was told and in what order.
struct Watcher : Component {
    std::string label = "w";
    void OnBecameVisible() override { g_notices.push_back(label + "+"); }
    void OnBecameInvisible() override { g_notices.push_back(label + "-"); }
};

class VisibilityTest : public EngineTest {
protected:
    // The base class goes first because the sprite and the camera object are created in the engine
    // it prepares. The camera's half width is 5 * 0.5625 = 2.8125.
    void SetUp() override {
        EngineTest::SetUp();
        g_notices.clear();
        Sprites::Create("unit", 100, 100, 100.0f);  // 1 x 1 world units, centred
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag("MainCamera");
        c->transform().SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>([](Camera& k) { k.SetOrthographicSize(5); });  // sees x ±2.8125, y ±5
    }
    // The jobs capture locals of the test by reference, so they have to go before another frame
    // can run. Most tests add no such job, so removing an unknown name must be harmless.
    void TearDown() override {
        RenderModules::RemoveUpdater("test.before");
        RenderModules::RemoveUpdater("test.after");
        EngineTest::TearDown();
    }
    // The position is in world space even when a parent is given. The Watcher sits on the same
    // object as the renderer, since notices go to that object's components.
    SpriteRenderer* MakeSprite(const std::string& label, Vec3 pos, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(label, parent);
        o->transform().SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>([](SpriteRenderer& s) { s.SetSprite("unit"); });
        o->AddComponent<Watcher>([&](Watcher& w) { w.label = label; });
        return r;
    }
    // Hands over the notices and leaves the list empty, so each check sees just what came in since
    // the last one.
    std::vector<std::string> Take() { return std::exchange(g_notices, {}); }
    Camera* cam = nullptr;
};

TEST_F(VisibilityTest, NoticesFollowTheCameraAcrossTheEdge) {
    SpriteRenderer* r = MakeSprite("a", {0, 8, 0});
    Frames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r->isVisible());

    // The sprite's lower edge is at 7.5; the view's top edge reaches it at camera y 2.5.
    struct Step {
        float cameraY;
        bool visible;
        std::vector<std::string> notices;
    };
    // Touching counts as visible: at camera y 2.5 the view's top is exactly 7.5. The sprite's
    // upper edge is 8.5, so it is still seen at 13.4, where the view's bottom is 8.4, and gone at
    // 13.6, where it is 8.6. Staying in or out gives no notice.
    const Step steps[] = {
        {2.4f, false, {}},      {2.5f, true, {"a+"}}, {6.0f, true, {}},     {13.4f, true, {}},
        {13.6f, false, {"a-"}}, {20.0f, false, {}},   {8.0f, true, {"a+"}},
    };
    for (const Step& s : steps) {
        cam->transform().SetPosition({0, s.cameraY, -10});
        Frames(1);
        EXPECT_EQ(r->isVisible(), s.visible) << "camera y " << s.cameraY;
        EXPECT_EQ(Take(), s.notices) << "camera y " << s.cameraY;
    }

    // A zoom changes what is seen without the camera or the sprite moving.
    cam->transform().SetPosition({0, 0, -10});
    cam->SetOrthographicSize(7.5f);
    Frames(1);
    EXPECT_TRUE(Take().empty()) << "the view's top edge touches the sprite";
    // The top edge drops to 7.4, just below the sprite's lower edge at 7.5.
    cam->SetOrthographicSize(7.4f);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a-"}));
}

TEST_F(VisibilityTest, DisablingOrDeactivatingCountsAsLeavingTheView) {
    SpriteRenderer* r = MakeSprite("a", {0, 0, 0});
    GameObject* parent = GameObject::Create("parent");
    SpriteRenderer* child = MakeSprite("b", {1, 1, 0}, &parent->transform());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a+", "b+"}));

    r->SetEnabled(false);
    EXPECT_TRUE(Take().empty()) << "notices wait for the frame's visibility pass";
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a-"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a+"}));

    // The notice reaches the components of an object that is now inactive.
    parent->SetActive(false);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b-"}));
    EXPECT_FALSE(child->isVisible());
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b+"}));

    // Taking the sprite away leaves nothing to see.
    r->SetSprite(std::shared_ptr<Sprite>());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a-"}));

    // Disabled siblings are told too, as the usual engines do.
    child->GetComponent<Watcher>()->SetEnabled(false);
    cam->SetEnabled(false);
    Frames(1);
    // Only b can leave here, because a lost its sprite above and was already out of view.
    EXPECT_EQ(Take(), (std::vector<std::string>{"b-"})) << "no enabled camera sees anything";
}

// A sprite that sits still keeps its bounds from frame to frame; whatever moves or reshapes it,
// directly or through a parent, must still be seen at the next pass.
TEST_F(VisibilityTest, IdleSpritesStillSeeEveryChangeThatMovesThem) {
    GameObject* parent = GameObject::Create("parent");
    SpriteRenderer* r = MakeSprite("a", {2, 0, 0}, &parent->transform());
    // Three frames give one notice, since the pass reports changes and not the state.
    Frames(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a+"}));

    // A listener added to a sprite that is already seen hears only the next change.
    GameObject* o = r->gameObject();
    // The renderer stays visible throughout, so there is no change for the new listener to be told
    // about.
    o->AddComponent<Watcher>([](Watcher& w) { w.label = "late"; });
    Frames(2);
    EXPECT_TRUE(Take().empty());

    auto sprite = Sprites::Find("unit");
    // Used as a parent at y 40. Passing false to SetParent keeps the local position, so the sprite
    // is carried to (2, 40), far above the view.
    GameObject* far = GameObject::Create("far");
    far->transform().SetPosition({0, 40, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> notices;
    };
    // The view spans x +-2.8125, y +-5; the sprite is 1 x 1 and starts at (2, 0).
    const std::vector<std::string> out{"a-", "late-"}, in{"a+", "late+"};
    // Each step starts from the state the one before it left, so the order matters. Every step
    // flips the visibility, which makes a missed bounds update show up as a missing notice.
    const Step steps[] = {
        {"parent moved",
         [&] {
             parent->transform().SetLocalPosition({20, 0, 0});
         },
         out},
        {"parent back",
         [&] {
             parent->transform().SetPosition({0, 0, 0});
         },
         in},
        {"parent scaled",
         [&] {
             // The parent's scale stretches the offset as well as the sprite: its centre moves
             // from 2 to 6 and its width grows to 3, so its left edge is at 4.5, past 2.8125.
             parent->transform().SetLocalScale({3, 1, 1});
         },
         out},
        {"parent unscaled",
         [&] {
             parent->transform().SetLocalScale({1, 1, 1});
         },
         in},
        {"sprite moved",
         [&] {
             o->transform().SetLocalPosition({4, 0, 0});
         },
         out},
        {"parent turned",
         [&] {
             // A quarter turn takes the local offset (4, 0) to (0, 4), where the sprite spans y
             // 3.5 to 4.5 and fits under the top edge at 5.
             parent->transform().SetLocalEulerAngles({0, 0, 90});
         },
         in},
        {"parent turned back",
         [&] {
             parent->transform().SetEulerAngles({0, 0, 0});
         },
         out},
        {"sprite back",
         [&] {
             o->transform().SetPosition({2, 0, 0});
         },
         in},
        {"under a far parent", [&] { parent->transform().SetParent(&far->transform(), false); }, out},
        {"back at the top", [&] { parent->transform().SetParent(nullptr, false); }, in},
        {"shared sprite's pivot",
         [&] {
             // The pivot belongs to the shared sprite, so neither the renderer nor a transform is
             // touched here. A pivot 40 widths to the left puts the sprite's left edge at 2 + 40 =
             // 42.
             sprite->SetPivot({-40.0f, 0.5f});
         },
         out},
        {"pivot back",
         [&] {
             sprite->SetPivot({0.5f, 0.5f});
         },
         in},
        {"pivot at the left edge",
         [&] {
             sprite->SetPivot({0.0f, 0.5f});
             // With the pivot on its left edge the sprite spans x 3 to 4, just past 2.8125.
             // Flipped in the next step it spans 2 to 3 and is seen again.
             o->transform().SetLocalPosition({3, 0, 0});
         },
         out},
        {"flipped about the pivot", [&] { r->SetFlipX(true); }, in},
        {"sliced narrow",
         [&] {
             r->SetDrawMode(SpriteDrawMode::Sliced);
             // The sprite is still flipped about x 3, so a width of 0.1 spans 2.9 to 3.0 and
             // misses the view; a width of 1 reaches back to 2.
             r->SetSize({0.1f, 1});
         },
         out},
        {"sliced wide",
         [&] {
             r->SetSize({1, 1});
         },
         in},
    };
    for (const Step& s : steps) {
        s.change();
        Frames(1);
        EXPECT_EQ(Take(), s.notices) << s.what;
        // The second frame proves that a change is reported once and that the stored bounds have
        // settled.
        Frames(1);
        EXPECT_TRUE(Take().empty()) << s.what << ", a frame later";
    }

    // Disabled listeners keep hearing; enabled again, nothing is replayed.
    o->GetComponent<Watcher>()->SetEnabled(false);
    o->transform().SetLocalPosition({2, -20, 0});
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a-", "late-"}));
    o->GetComponent<Watcher>()->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(VisibilityTest, AnyEnabledCameraMakesARendererVisible) {
    SpriteRenderer* r = MakeSprite("a", {0, 50, 0});
    GameObject* o = GameObject::Create("second");
    o->transform().SetPosition({0, 50, -10});
    auto* second = o->AddComponent<Camera>();  // untagged: not the main camera, still a camera
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a+"}));
    second->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a-"}));
    second->SetEnabled(true);
    // Set before the next frame runs, so no pass sees the camera enabled with its old far plane.
    // The renderer was already out of view, and that is why no notice follows.
    second->SetFarClipPlane(5.0f);  // the sprite at z 0 is 10 in front: beyond the far plane
    Frames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r->isVisible());
}

TEST_F(VisibilityTest, DestroyedRenderersAndFailingWatchersAreSafe) {
    struct Thrower : Component {
        void OnBecameVisible() override { throw std::runtime_error("boom"); }
    };
    SpriteRenderer* a = MakeSprite("a", {0, 0, 0});
    // Shares its object with a Watcher, so the test covers an exception thrown among the listeners
    // of one renderer as well as its effect on the next renderer.
    a->gameObject()->AddComponent<Thrower>();
    MakeSprite("b", {0, 1, 0});
    LogCapture log;
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a+", "b+"})) << "a failing watcher does not stop the others";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));

    // A watcher that destroys its own object on leaving the view, as pooled coins do.
    struct SelfDestroy : Component {
        void OnBecameInvisible() override { Destroy(gameObject()); }
    };
    a->gameObject()->AddComponent<SelfDestroy>();
    // The handle can be tested after the object is gone. The raw pointer a must not be used past
    // the frame below.
    Handle<GameObject> ha(a->gameObject());
    cam->transform().SetPosition({0, 100, -10});
    // The object's Watcher still records a- although another component destroys the object during
    // the same round of notices.
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a-", "b-"}));
    EXPECT_FALSE(ha);
    cam->transform().SetPosition({0, 0, -10});
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b+"}));
}

TEST_F(VisibilityTest, RenderJobsRunAroundTheVisibilityPass) {
    SpriteRenderer* r = MakeSprite("a", {0, 50, 0});
    std::vector<std::string> order;
    // The number places a job around the visibility pass: 1 runs after it and -1 before it. The
    // job added first here runs last, so the number decides and not the order of adding.
    RenderModules::AddUpdater("test.after", 1, [&](float scaled, float unscaled) {
        order.push_back("after:" + std::to_string(r->isVisible()));
        EXPECT_FLOAT_EQ(unscaled, 1.0f / 60.0f);
    });
    // A job before the pass moves the renderer into view: it counts in the same frame.
    RenderModules::AddUpdater("test.before", -1, [&](float, float) {
        order.push_back("before");
        r->transform().SetPosition({0, 0, 0});
    });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"before", "after:1"}));
    EXPECT_TRUE(RenderModules::HasUpdater("test.before"));
    RenderModules::RemoveUpdater("test.before");
    EXPECT_FALSE(RenderModules::HasUpdater("test.before"));
}

}  // namespace
}  // namespace eng::test
