#pragma once
// The engine: owns the world, the scenes, routines, tweens, settings and the data folder,
// and runs one frame per Tick. A frame runs, always in this order:
//   1. input        the events fed since the last frame become this frame's touches
//   2. updates      Start for new components, then Update
//   3. routines     routines whose wait is over resume
//   4. tweens       every playing tween made before this frame advances by dt
//   5. physics      trigger contacts are found and reported
//   6. late updates LateUpdate, then the camera brains place the cameras
//   7. end of frame routines waiting for the end of the frame, destruction, scene loads
//   8. audio        the mixer hands the frame's sound to the backend
// The clock advances by dt before the input phase, so everything in a frame sees its time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Files.h"
#include "engine/Math.h"

namespace engine {

class AudioMixer;
class World;
class SceneManager;
class RoutineScheduler;
class Settings;

// How the world is lit and what lies behind it; the game sets it, the renderer reads it.
struct RenderSettings {
    Color backgroundColor = Color::Hex(0x1E6FA8);  // the sea seen past the islands
    Color ambientLight = Color(0.55f, 0.55f, 0.6f);
    // The height of the water the world is built around: foam rings whatever meets it and
    // what lies under it fades into the deep.
    float seaLevel = 0;
};

struct EngineOptions {
    std::filesystem::path dataDir;       // empty: the default data folder
    std::optional<std::uint64_t> seed;   // empty: a random seed
    std::string appName = "island-village";
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. A second engine (a test's) takes over while it lives and hands
    // back to the first when destroyed; the clock is not restored.
    static Engine* Current();

    void Tick(float dt);
    // The application lost (true) or regained (false) the foreground.
    void Pause(bool paused);
    // Tells every component the application quits, then takes the world down.
    void Shutdown();

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Whether anything draws the frames (a headless run says no). Work whose only result is
    // the picture, such as where particles fly, is left out while nothing draws; what game
    // code can read (a particle system's count, whether it plays) is kept as it would be.
    void SetFramesDrawn(bool drawn) { framesDrawn = drawn; }
    bool FramesDrawn() const { return framesDrawn; }
    // The running engine's answer; with no engine (a tool's own objects) frames count as drawn.
    static bool CurrentFramesDrawn() {
        const Engine* engine = Current();
        return !engine || engine->framesDrawn;
    }

    World& world() { return *worldPtr; }
    SceneManager& scenes() { return *scenesPtr; }
    RoutineScheduler& routines() { return *routinesPtr; }
    Settings& settings() { return *settingsPtr; }
    AudioMixer& audio() { return *audioPtr; }
    const DataFolder& data() const { return dataFolder; }

    RenderSettings renderSettings;

private:
    void MakeCurrent();

    Engine* previous = nullptr;
    DataFolder dataFolder;
    std::unique_ptr<AudioMixer> audioPtr;  // outlives the world, whose sources it holds
    std::unique_ptr<World> worldPtr;
    std::unique_ptr<SceneManager> scenesPtr;
    std::unique_ptr<RoutineScheduler> routinesPtr;
    std::unique_ptr<Settings> settingsPtr;
    bool quitRequested = false;
    bool framesDrawn = true;
    bool shutDown = false;
};

}  // namespace engine
