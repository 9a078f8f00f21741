#pragma once
// The event a record raises when one of its values changes. Listeners belong to the live
// record, not to its value: assigning a record (a load replacing it) keeps the listeners it
// has, and a copy (a scratch record for a balance sheet) starts with none, so a view never
// hears about a record it did not subscribe to and never loses the one it did.

#include "engine/Events.h"

template <typename... Args>
class RecordEvent : public engine::Action<Args...> {
public:
    RecordEvent() = default;
    RecordEvent(const RecordEvent&) : engine::Action<Args...>() {}
    RecordEvent& operator=(const RecordEvent&) { return *this; }
};
