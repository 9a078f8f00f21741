#pragma once
// A fresh engine in a clean data folder, with the publisher's settings, the wall clock and
// the device's ids set by the test, and the publisher's module state dropped afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "publisher/PublisherSdks.h"
#include "publisher/PublisherSettings.h"
#include "publisher/Tallyon.h"
#include "support/TestSupport.h"

class PublisherFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60;
    static constexpr std::int64_t kMay1At10 = 1714557600;  // 2024-05-01 10:00:00 UTC
    static constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";

    void SetUp() override {
        folder = CleanTestFolder("publisher");
        engine::EngineOptions options;
        options.dataDir = folder;
        options.seed = 7;
        engine = std::make_unique<engine::Engine>(options);
        engine::Platform::OverrideUnixTime(kMay1At10);
        engine::Platform::OverrideDeviceUniqueIdentifier(kDeviceId);
        engine::Platform::SetPackageIdentifier("com.quillory.test");
        Quillory::NetworkPolicy::SetDefault(true);
        Quillory::PublisherSettings::SetCurrent({});
    }

    void TearDown() override {
        Quillory::Tallyon::Shutdown();
        Quillory::Tallyon::http = nullptr;
        Quillory::PublisherSdks::Clear();
        Quillory::PublisherSettings::SetCurrent({});
        Quillory::NetworkPolicy::SetDefault(false);
        engine::Platform::OverrideUnixTime(std::nullopt);
        engine::Platform::OverrideDeviceUniqueIdentifier(std::nullopt);
        engine::Platform::OverrideAdvertisingIdentifier(std::nullopt);
        engine::Platform::SetUrlOpener({});
        engine.reset();
    }

    engine::Settings& settings() { return engine->settings(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Tick(kStep);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    // Frames until done says so, letting the worker's transfers finish between them; at most
    // maxFrames frames and a few wall seconds.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < giveUp; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine->Tick(kStep);
        }
        return done();
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
};
