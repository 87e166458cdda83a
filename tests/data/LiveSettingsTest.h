/*
 * Installs a services kit before each test and clears static settings and change listeners after
 * it, so that a derived test can push JSON with Live and read the result through
 * OutsideParameters.
 */
#pragma once
// A fresh local services kit per test, and live settings received and fetched at once.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "data/OutsideParameters.h"
#include "platform/LocalServicesKit.h"

class LiveSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        OutsideParameters::ResetForTests();
        auto kit = std::make_unique<LocalServicesKit>();
        // Taken before the move, since Install then owns the kit; the pointer dangles once another
        // kit is installed.
        m_kit = kit.get();
        ServicesKit::Install(std::move(kit));
    }
    void TearDown() override {
        ServicesKit::Install(nullptr);
        OutsideParameters::ResetForTests();
        ServicesKit::RemoteSettingsChanged.Clear();
    }
    void Live(std::string_view json) {
        ASSERT_TRUE(m_kit->ReceiveSettingsText(json, "test"));
        OutsideParameters::RefreshData();
    }
    LocalServicesKit* m_kit = nullptr;
};
