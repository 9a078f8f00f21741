/*
 * Gives each test its own engine over an emptied folder named after the test, and lets the test
 * advance it by whole frames.
 */
#pragma once
// A fresh engine in a temporary data folder, stepped at a fixed 60 frames a second.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Time.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    EngineTest() : engine(engine::EngineOptions{TempDir(), 1234}) {}

    static std::filesystem::path TempDir() {
        auto info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        auto dir = std::filesystem::path(ISLAND_TEST_TMP) / name;
        // Each call empties the folder again, so whatever was written under the path from an
        // earlier call is gone.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }

    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }

    engine::Engine engine;
};
