#pragma once
// The one way the game reports an analytics event: to the publisher's events manager when the
// scene has one, and to whoever listens here (the run report writes each event down, in order,
// so that a headless run shows what the game reported).

#include <string>

#include "engine/Events.h"
#include "publisher/EventTracker.h"

struct AnalyticsEvents {
    static inline engine::Action<const std::string&, const Quillory::EventParameters&> logged;

    static void Log(const std::string& name, const Quillory::EventParameters& parameters);
};
