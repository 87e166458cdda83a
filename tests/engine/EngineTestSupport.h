#pragma once
// A fresh engine run for each test, with an empty store in memory, stepped in exact 1/60 s frames.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Store.h"
#include "engine/Time.h"

namespace eng::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init(EngineConfig{1080, 1920, 1234});
        Store::OpenInMemory();
    }
    void TearDown() override {
        Engine::Shutdown();
        Store::Close();
    }
    static void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
    }
};

}  // namespace eng::test
