/*
 * Gives device fingers small ids through one map that holds just the fingers now down.
 */
#include "app/FingerIds.h"

#include <set>

namespace app {

int FingerIds::Down(std::int64_t deviceFinger) {
    if (auto held = Find(deviceFinger)) return *held;
    std::set<int> taken;
    for (const auto& [device, id] : ids) taken.insert(id);
    // With 0 and 2 held, the search passes 0 and settles on 1.
    int id = 0;
    while (taken.count(id)) ++id;
    ids[deviceFinger] = id;
    return id;
}

std::optional<int> FingerIds::Find(std::int64_t deviceFinger) const {
    auto it = ids.find(deviceFinger);
    if (it == ids.end()) return std::nullopt;
    return it->second;
}

std::optional<int> FingerIds::Up(std::int64_t deviceFinger) {
    auto id = Find(deviceFinger);
    ids.erase(deviceFinger);
    return id;
}

}  // namespace app
