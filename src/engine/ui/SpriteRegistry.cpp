/*
 * Holds one program-wide list of named painters, searched linearly by name and kept in the order
 * of first registration.
 */
#include "engine/ui/SpriteRegistry.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<SpriteRegistry::Entry>& All() {
    // Built on first use, so registering works even during static initialisation.
    static std::vector<SpriteRegistry::Entry> entries;
    return entries;
}

}  // namespace

void SpriteRegistry::Register(std::string name, Paint paint) {
    auto& entries = All();
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (found != entries.end())
        found->paint = std::move(paint);
    else
        entries.push_back({std::move(name), std::move(paint)});
}

const std::vector<SpriteRegistry::Entry>& SpriteRegistry::Entries() {
    // This is the live list: Register and Clear can invalidate iterators into it.
    return All();
}

bool SpriteRegistry::Has(std::string_view name) {
    const auto& entries = All();
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
}

void SpriteRegistry::Clear() {
    All().clear();
}

}  // namespace engine
