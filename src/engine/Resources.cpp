/*
 * Maps path strings to builder functions and runs the one found to make an object. The map is
 * sorted by path, which lets a search by prefix read one run of neighbours.
 */
#include "engine/Resources.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

std::map<std::string, Resources::Builder>& Resources::Registry() {
    static std::map<std::string, Builder> registry;
    return registry;
}

// Registering a path again replaces its earlier builder.
void Resources::Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }

bool Resources::Exists(const std::string& path) { return Registry().count(path) != 0; }

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        LogError("no template at the resource path \"" + path + "\"");
        return nullptr;
    }
    return it->second(parent);
}

std::vector<std::string> Resources::PathsUnder(const std::string& folder) {
    std::vector<std::string> paths;
    // Starts at the first path not less than the folder; for "Human/" it takes "Human/Rabbit" and
    // stops at "Pool/Pool_Gold".
    for (auto it = Registry().lower_bound(folder); it != Registry().end(); ++it) {
        if (it->first.compare(0, folder.size(), folder) != 0) break;
        paths.push_back(it->first);
    }
    return paths;
}

void Resources::Clear() { Registry().clear(); }

}  // namespace engine
