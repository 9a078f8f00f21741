#pragma once
// The villagers' templates, "Human/" + name, one per character of the shop, in shop order:
// Liam the carpenter, Rocco the stonemason, Marina the fishmonger, Hana the gardener, Daisy the
// cheesemaker, Oliver the forester, Greta the quarry foreman, Sunny the net mender, Bruno the
// tractor driver and Molly the dairymaid. Each has its own look and its row of the language
// table (its shop slot).

#include <cstddef>
#include <string>
#include <vector>

namespace content::villagers {

struct Look;

// The template names, in shop order (slot i is character i).
const std::vector<std::string>& CastNames();
void RegisterVillagerTemplates();
// Character i's look (i below CastNames().size()), for its portrait.
const Look& CastLook(std::size_t i);

}  // namespace content::villagers
