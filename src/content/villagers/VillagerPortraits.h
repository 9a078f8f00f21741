#pragma once
// The villagers' portraits for the shop's slots and the watch card ("Portrait " + name), painted
// from each one's look, and the shop's silhouette of a character not bought yet ("Silhouette").

namespace content::villagers {

// Call before the window's renderer starts, as for every registered picture.
void RegisterVillagerPortraits();

}  // namespace content::villagers
