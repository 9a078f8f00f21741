#pragma once
// Templates by resource path ("Pool/Pool_Gold", "Human/Rabbit" ...). Content registers a
// builder for each path; instantiating one builds a fresh object tree.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Resources {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    static void Register(const std::string& path, Builder builder);
    static bool Exists(const std::string& path);
    // Builds the template under parent; logs and returns nullptr for an unknown path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // Every registered path that starts with the folder ("Human/").
    static std::vector<std::string> PathsUnder(const std::string& folder);
    static void Clear();
    // Nothing to do, kept for the code that asks after a scene change: a template is a builder
    // function, and meshes, clips and pictures belong to the objects that hold them, so nothing
    // outlives its last user.
    static void UnloadUnusedAssets() {}

private:
    static std::map<std::string, Builder>& Registry();
};

}  // namespace engine
