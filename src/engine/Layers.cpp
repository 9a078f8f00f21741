/*
 * Keeps the table of layer names and turns a name into its index or several names into a bit mask.
 * SetLayerName admits no empty or duplicate name, so the first match NameToLayer finds is the only
 * one.
 */
#include "engine/Layers.h"

#include <array>

#include "engine/Log.h"

namespace engine {

namespace {
using LayerNames = std::array<std::string, LayerMask::kLayerCount>;

LayerNames& Names() {
    static LayerNames names = [] {
        LayerNames n;
        n[0] = "Default";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 1.
    if (name.empty()) return -1;
    const LayerNames& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            LogWarning("no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        // "Default" and "UI" give 1 | 32 = 33. The shift is unsigned so that layer 31 can use the
        // top bit.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount || name.empty()) {
        LogError("cannot name layer " + std::to_string(layer) + " \"" + name + "\"");
        return false;
    }
    int holder = NameToLayer(name);
    // Giving a layer the name it already has is allowed.
    if (holder >= 0 && holder != layer) {
        LogError("the layer name \"" + name + "\" is already layer " + std::to_string(holder));
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace engine
