#pragma once
// A fresh engine run with the game frame's run-wide statics cleared, as at a new process start.
#include "engine/EngineTestSupport.h"
#include "frame/UpdateManager.h"
#include "frame/VornObjectPool.h"
#include "frame/VornPool.h"

namespace frame::test {

inline void ResetFrameStatics() {
    UpdateManager::UpdateThis.Clear();
    UpdateManager::FixedUpdateThis.Clear();
    UpdateManager::LateUpdateThis.Clear();
    UpdateManager::_onScene = false;
    VornPoolObject::VornPool::Links.clear();
    VornPoolObject::VornObjectPool::Instances.clear();
}

class FrameTest : public eng::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetFrameStatics();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetFrameStatics();
    }
};

}  // namespace frame::test
