#pragma once
// Named layers 0..31 and masks of them. Content names its layers at start-up; "Default" (0)
// and "UI" (5) always exist.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int Everything = -1;
    static constexpr int Nothing = 0;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(value) >> layer) & 1u);
    }

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or an index out of range.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name adds nothing and logs a line.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Content: names a layer. Refuses (with a line logged) an index out of range, an empty
    // name or a name another layer already has.
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace engine
