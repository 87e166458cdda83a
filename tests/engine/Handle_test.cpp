/*
 * Follows handles to an object and its component through Destroy: they stay valid until the frame
 * ends, then test false for good, even after a new object is created.
 */
#include "engine/Handle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/GameObject.h"
#include "engine/MissingReferenceError.h"

namespace eng::test {
namespace {

using HandleTest = CoreTest;

TEST_F(HandleTest, HandlesTestFalseAfterDestructionAtEndOfFrame) {
    GameObject* o = GameObject::Create("a");
    auto* p = o->AddComponent<Probe>();
    Handle<GameObject> ho(o);
    Handle<Probe> hp(p);
    EXPECT_TRUE(ho);
    Destroy(o);
    EXPECT_TRUE(ho) << "destruction waits for the end of the frame";
    EXPECT_TRUE(o->IsDestroying());
    Frames(1);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hp);
    EXPECT_EQ(hp.Get(), nullptr);
    // A new object may reuse the slot; the old handle still tests false.
    GameObject* b = GameObject::Create("b");
    EXPECT_FALSE(ho);
    EXPECT_TRUE(Handle<GameObject>(b));
    // Get gives null for a dead target, while the arrow throws, so a use without a check cannot
    // pass unnoticed.
    EXPECT_THROW(hp->label, MissingReferenceError);
}

}  // namespace
}  // namespace eng::test
