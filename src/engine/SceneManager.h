#pragma once
// Scenes by name. A scene is a builder that creates its objects; loading one replaces the
// active scene at the end of the frame (objects kept across loads survive). An async load
// reaches progress 0.9 on the next frame and waits there while its activation is held back.

#include <functional>
#include <map>
#include <memory>
#include <string>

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

    World& world;
    std::map<std::string, Builder> builders;
    std::unique_ptr<Pending> pending;
};

}  // namespace engine
