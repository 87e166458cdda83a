#pragma once
// Probes for the engine core's tests: components that record their hooks in one shared list, and a
// fresh engine run per test with the list cleared.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineTestSupport.h"

namespace eng::test {

inline std::vector<std::string> g_events;

struct Probe : Component {
    std::string label = "p";
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};

struct Ticker : Component {
    std::string label = "t";
    void FixedUpdate() override { g_events.push_back(label + ".Fixed"); }
    void Update() override { g_events.push_back(label + ".Update"); }
    void LateUpdate() override { g_events.push_back(label + ".Late"); }
};

class CoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

}  // namespace eng::test
