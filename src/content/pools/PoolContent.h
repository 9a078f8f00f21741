#pragma once
// The object pools as the game scene has them: the templates under "Pool/" and "Particles/",
// and the Managers object with the lists and sizes of assets/pools.json.

#include <nlohmann/json.hpp>
#include <string>

namespace DarazaZorude {
class Managers;
}

namespace content {

inline constexpr const char* kPoolsFile = "pools.json";

// Registers the six fly-in templates and the five particle effects.
void RegisterPoolTemplates();

// Fills the configured lists and the fade colour of managers from the pools document; throws
// ContentError naming file and key when a member is missing or of the wrong kind.
void ConfigurePools(DarazaZorude::Managers& managers, const nlohmann::json& document,
                    const std::string& file);

// Registers the templates and makes the "Managers" object, configured from the assets folder's
// pools.json. The pools themselves are built later, by Init at the start of the scene.
DarazaZorude::Managers* BuildManagers();

}  // namespace content
