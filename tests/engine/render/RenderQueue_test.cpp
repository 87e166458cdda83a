/*
 * Checks the list of things to draw that is built from the renderers in the scene: its order, what
 * is left out, and the look, bounds and quads that each entry carries. Make creates a renderer
 * with a layer, an order and a depth, and Names builds the list and reduces it to object names so
 * that the order is easy to compare. The remaining tests read the entries directly, look at the
 * main camera's view, and build quads for sliced and flipped sprites.
 */
#include "engine/render/RenderQueue.h"

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"

namespace eng::test {
namespace {

class RenderQueueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 10 pixels at 10 pixels per unit give a sprite of 1 x 1 world units.
        Sprites::Create("unit", 10, 10, 10.0f);
    }
    SpriteRenderer* Make(const std::string& name, const std::string& layer, int order, float z = 0.0f,
                         Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().SetPosition({0, 0, z});
        return o->AddComponent<SpriteRenderer>([&](SpriteRenderer& r) {
            r.SetSprite("unit");
            r.SetSortingLayerName(layer);
            r.SetSortingOrder(order);
        });
    }
    // Builds a fresh list on each call, so changes to layers or renderers show up in the next one.
    static std::vector<std::string> Names() {
        std::vector<DrawItem> items;
        RenderQueue::Build(items);
        std::vector<std::string> out;
        for (const DrawItem& d : items) out.push_back(d.renderer->gameObject()->name());
        return out;
    }
};

TEST_F(RenderQueueTest, SortsByLayerThenOrderThenDepthThenCreation) {
    SortingLayers::Set({"Background", "Default", "Rocket", "UI"});
    Make("rocket", "Rocket", 0);
    Make("sky", "Background", 5);
    // Shares its layer and order with the two clouds, so only z 20 against 0 puts it ahead of
    // them. The clouds tie on everything and stay in the order they were created.
    Make("far", "Default", 1, 20.0f);
    Make("cloud1", "Default", 1);
    Make("cloud2", "Default", 1);
    Make("front", "Default", -3);
    Make("backdrop", "Background", -1);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"backdrop", "sky", "front", "far", "cloud1", "cloud2", "rocket"}));

    // Layers are looked up when drawing, so reordering them reorders the list.
    SortingLayers::Set({"Rocket", "Background"});
    // Default was not in the new list, yet it stays and takes the first place.
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Rocket", "Background"}));
    // Default now comes first, and its lowest order is -3. Background comes last, where sky's
    // order of 5 beats backdrop's -1.
    EXPECT_EQ(Names().front(), "front");
    EXPECT_EQ(Names().back(), "sky");
}

TEST_F(RenderQueueTest, ListsOnlyDrawableRenderersWithTheirResolvedLook) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    // The child is active itself; its inactive parent is what keeps it out of the list.
    Make("child of hidden", "Default", 0, 0, &hidden->transform());
    Make("off", "Default", 0)->SetEnabled(false);
    Make("no sprite", "Default", 0)->SetSprite(std::shared_ptr<Sprite>());
    SpriteRenderer* shown = Make("shown", "Default", 0);
    LogCapture log;
    // An unknown layer is refused with an error, and the renderer keeps the one it had.
    shown->SetSortingLayerName("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(shown->sortingLayerName(), "Default");

    shown->transform().SetPosition({2, 3, 0});
    shown->transform().SetLocalScale({2, 1, 1});
    shown->SetColor({1, 0.5f, 0, 1});
    // The renderer's colour and the material's colour are separate values: the entry below carries
    // the orange in color and the clear one in the material's _Color.
    shown->material()->SetColor({0, 0, 0, 0});
    MaterialPropertyBlock b;
    b.SetFloat("_SpriteFade", 0.4f);
    shown->SetPropertyBlock(b, 0);

    std::vector<DrawItem> items;
    RenderQueue::Build(items);
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& d = items[0];
    EXPECT_EQ(d.renderer, shown);
    EXPECT_EQ(d.sprite, shown->sprite().get());
    EXPECT_EQ(d.color, (Color{1, 0.5f, 0, 1}));
    ASSERT_EQ(d.materials.size(), 1u);
    EXPECT_EQ(d.materials[0].properties.GetColor("_Color"), Color::Clear());
    EXPECT_FLOAT_EQ(d.materials[0].properties.GetFloat("_SpriteFade"), 0.4f);
    EXPECT_EQ(d.localToWorld.Translation(), (Vec3{2, 3, 0}));
    // The unit sprite is centred on (2, 3) and twice as wide, so it spans x 1 to 3 and y 2.5 to
    // 3.5.
    EXPECT_EQ(d.bounds, Bounds::FromMinMax({1, 2.5f, 0}, {3, 3.5f, 0}));
    ASSERT_EQ(d.quads.size(), 1u);
    // Quads are in the sprite's own space, before localToWorld, so the scale of 2 does not show
    // here.
    EXPECT_EQ(d.quads[0].local, (Rect{-0.5f, -0.5f, 1, 1}));

    // No camera exists yet, so callers have to look at exists before using the rest of the view.
    EXPECT_FALSE(RenderQueue::MainView().exists);
    GameObject* c = GameObject::Create("cam");
    c->SetTag("MainCamera");
    c->transform().SetPosition({0, 10, -170});
    c->AddComponent<Camera>([](Camera& k) { k.SetOrthographicSize(8.5f); });
    const CameraView v = RenderQueue::MainView();
    EXPECT_TRUE(v.exists);
    EXPECT_EQ(v.position, (Vec3{0, 10, -170}));
    EXPECT_FLOAT_EQ(v.worldRect.height, 17.0f);
}

TEST_F(RenderQueueTest, SlicedSpritesKeepTheirBordersAndFlipsMirror) {
    auto panel = Sprites::Create("panel", 40, 20, 10.0f, {0, 0});  // 4 x 2 units, pivot lower left
    panel->SetBorder({10, 5, 10, 5});                              // 1 unit left/right, 0.5 top/bottom
    auto* r = GameObject::Create("p")->AddComponent<SpriteRenderer>();
    r->SetSprite(panel);
    r->SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(r->size(), (Vec2{4, 2})) << "slicing starts from the sprite's size";
    r->SetSize({10, 3});
    std::vector<SpriteQuad> q;
    r->BuildQuads(q);
    ASSERT_EQ(q.size(), 9u);
    // Quads go row by row from the lower left, so 0 is the lower left corner, 4 the middle and 8
    // the upper right corner.
    EXPECT_EQ(q[0].local, (Rect{0, 0, 1, 0.5f}));
    // The texture part of a corner stays tied to the pixels: 10 of 40 and 5 of 20 are both 0.25.
    EXPECT_EQ(q[0].uv, (Rect{0, 0, 0.25f, 0.25f}));
    // The middle takes what the borders leave: 10 - 1 - 1 = 8 wide and 3 - 0.5 - 0.5 = 2 high.
    EXPECT_EQ(q[4].local, (Rect{1, 0.5f, 8, 2}));
    EXPECT_EQ(q[8].local, (Rect{9, 2.5f, 1, 0.5f}));
    EXPECT_EQ(r->bounds(), Bounds::FromMinMax({0, 0, 0}, {10, 3, 0}));

    // Narrower than the two borders: they shrink evenly and the middle column goes.
    r->SetSize({1, 3});
    // The same vector is used again: BuildQuads replaces its content, or the counts below would
    // add up.
    r->BuildQuads(q);
    // Two borders of 1 unit in a width of 1 shrink to 0.5 each. Nothing is left for the middle
    // column, so 2 columns by 3 rows remain.
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q[0].local, (Rect{0, 0, 0.5f, 0.5f}));

    // Flipping mirrors about the pivot and runs the texels backwards.
    r->SetDrawMode(SpriteDrawMode::Simple);
    r->SetFlipX(true);
    r->BuildQuads(q);
    ASSERT_EQ(q.size(), 1u);
    // Simple mode goes back to the sprite's own 4 x 2 size. The pivot is the lower left corner, so
    // x 0 to 4 becomes -4 to 0.
    EXPECT_EQ(q[0].local, (Rect{-4, 0, 4, 2}));
    // The texture rectangle starts at 1 and has a width of -1, so code that reads it must accept
    // negative widths.
    EXPECT_EQ(q[0].uv, (Rect{1, 0, -1, 1}));
    EXPECT_EQ(r->bounds(), Bounds::FromMinMax({-4, 0, 0}, {0, 2, 0}));
}

}  // namespace
}  // namespace eng::test
