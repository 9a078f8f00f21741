#pragma once
// Scenes by name. A scene is a builder that creates its objects; loading one replaces the
// active scene at the end of the frame (objects kept across loads survive). An async load
// reaches progress 0.9 on the next frame and waits there while its activation is held back.
//
// The build's scene list numbers the scenes for loading by index: the registration order,
// unless SetBuildScenes gives the list (which may name a scene not registered: loading that
// index then fails as a load the engine cannot start does).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class World;

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    explicit SceneManager(World& world) : world(world) {}

    static SceneManager* Current();
    static void SetCurrent(SceneManager* manager);

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders.count(name) != 0; }
    // Loads at the end of this frame.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // The scene at that index of the build's list; nullptr (logged) when the index is outside
    // it or its scene is not registered.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    void SetBuildScenes(std::vector<std::string> names) { buildScenes = std::move(names); }
    int sceneCountInBuildSettings() const { return static_cast<int>(BuildScenes().size()); }
    // The scene's index in the build's list, or -1.
    int GetBuildIndex(const std::string& name) const;
    Scene* GetActiveScene() const;
    // Loads now; for start-up and tests.
    void LoadImmediately(const std::string& name);

    // Frame loop: advances pending loads.
    void EndOfFrame();

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        unsigned long long requestedFrame;
    };
    void Activate(const std::string& name);
    const std::vector<std::string>& BuildScenes() const {
        return buildScenes.empty() ? registrationOrder : buildScenes;
    }

    World& world;
    std::map<std::string, Builder> builders;
    std::vector<std::string> registrationOrder;
    std::vector<std::string> buildScenes;  // empty: the registration order
    std::unique_ptr<Pending> pending;
};

}  // namespace engine
