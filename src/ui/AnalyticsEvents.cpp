/*
 * Hands each event first to the events manager, if one exists, then to `logged` listeners.
 */
#include "ui/AnalyticsEvents.h"

#include "publisher/EventsManager.h"

void AnalyticsEvents::Log(const std::string& name, const Quillory::EventParameters& parameters) {
    if (auto* events = Quillory::EventsManager::instance) events->LogCustomEvent(name, parameters);
    logged.Invoke(name, parameters);
}
