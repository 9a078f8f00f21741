#pragma once
// The game manager's cameras and lights (GameManager::cam): the endless day and night and the
// follow camera's short trips.
//
// Day and night: 60 s of day, 5 s of dusk (the sun fades to 0.1 while the sea darkens, the
// lamps and the houses' night pieces come on), 10 s of night, 5 s of dawn, and again. Which
// half runs next is read from the sun: at 1 the day is on, between 0 and 1 the night, at 0 there
// is no cycle at all.
//
// The follow camera: pointed at something for a moment with the touch controller switched off,
// after which the main camera is put where the follow camera looked and the player has the view
// back. The main camera stands kHandOver away from the spot it looks at (the rig's view angle),
// keeping its own height.
//
// The record is a value inside the game manager, which runs its routines and tweens: Bind it
// once before Setting. A reference the scene did not set makes the operation that needs it log
// one line and do nothing.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Component;
class GameObject;
class Light;
class PinchCamera;
class Sequence;
class Transform;
class VirtualCamera;
}  // namespace engine

class Builder;
class Controller;

// How the cycle looks, tuned in assets/daynight.json. The sea's two colours become the record's
// deepOriginColor and deepColor; the sun and sky tints pass through their dusk and dawn colours
// halfway through each fade; the lamps' night intensities are those of the two lamp groups.
struct DayNightLook {
    struct Tint {
        engine::Color day, dusk, night, dawn;
    };
    Tint sun{engine::Color::white(), engine::Color::white(), engine::Color::white(), engine::Color::white()};
    Tint ambient;
    engine::Color seaDay, seaNight;
    int light_1Night = 1;
    int light_2Night = 9;
    engine::Color lampColor = engine::Color::white();  // for the scene's lamps
    float lampRange = 10;
};

// Reads the look; throws ContentError naming the file and the key that is missing or wrong.
DayNightLook LoadDayNightLook(const std::filesystem::path& file);
DayNightLook ParseDayNightLook(const std::string& json, const std::string& name);

// The watch-mode layout's villager card; the HUD's watch panel implements it.
class WatchCard {
public:
    virtual ~WatchCard() = default;
    virtual void GetCharacterInfo(const std::string& sprite, const std::string& name, const std::string& job,
                                  const std::string& status, const std::string& status_1,
                                  const std::string& status_2) = 0;
};

// Who the watch screen shows: the villager's portrait and its row of the language table.
struct WatchedVillager {
    int number = 0;
    std::string sprite;
};

class GetCamera {
public:
    // From the spot the follow camera looks at to where the main camera stands, on x and z.
    static constexpr float kHandOver = 210;
    // Every camera of the rig looks down at the islands from here when not turned by watch mode.
    static constexpr engine::Vector3 kViewAngles{45, -225, 0};
    // Lenses see this far behind the camera, so nothing near the view is clipped.
    static constexpr float kNearClip = -20;
    static constexpr float kFadeTime = 5;     // dusk, dawn and the lamps' fades
    static constexpr float kNightSun = 0.1f;  // the sun's intensity at night
    static constexpr float kFollowStep = 1;   // follow: flight, then the hold before hand-back
    static constexpr float kWatchExitTime = 1;

    engine::VirtualCamera* main_Camera = nullptr;    // the player's; its noise is the shake
    engine::VirtualCamera* follow_Camera = nullptr;  // inactive unless following
    engine::PinchCamera* pinchCamera = nullptr;
    engine::GameObject* housePm = nullptr;  // night decoration
    engine::Light* main_Light = nullptr;    // the sun
    std::vector<engine::Light*> light_1;
    std::vector<engine::Light*> light_2;
    // The sea: its backgroundColor is the water's deep colour. The engine's when not set.
    engine::RenderSettings* waterMat = nullptr;
    engine::Color deepOriginColor = engine::Color::Hex(0x1E6FA8);  // day
    engine::Color deepColor = engine::Color::Hex(0x0B2A4A);        // night
    // The sun's colour and the sky light through the cycle; without them only the sun's
    // intensity and the sea change.
    bool tinted = false;
    DayNightLook::Tint sunTint, ambientTint;
    int light_1Night = 1;
    int light_2Night = 9;

    // host runs the routines and tweens and bounds their life (the game manager);
    // cameraController and houses are the game manager's own fields, read when needed (the
    // controller may come later, the owned islands' houses grow).
    void Bind(engine::Component& host, Controller* const& cameraController,
              const std::vector<Builder*>& houses);
    // Takes the look's colours and lamp levels.
    void SetLook(const DayNightLook& look);

    // Start-up of the lighting: lenses, the sea's day colour, then the cycle.
    void Setting();
    void BrightnessActionKey();
    engine::Routine PM();  // day -> night
    engine::Routine AM();  // night -> day
    // Fade every lamp of the group to intensity over kFadeTime.
    void SetPointLight_1(int intensity);
    void SetPointLight_2(int intensity);

    // Flies the follow camera to follow at orthographic size size now, hands the view back 2 s
    // later and runs action after 1 s (also when a camera is missing: the action is the game's).
    void FollowCam(float size, engine::Transform* follow, std::function<void()> action);
    void Follow_CameraActive(engine::Transform* target, float size);
    engine::Routine Follow();
    // Watch mode: action (the HUD's switch) first, then the follow camera stays on follow with
    // the controller left as it is, and the watch layout's card shows the villager.
    void WatchCam(float size, engine::Transform* follow, std::function<void()> action,
                  const WatchedVillager& human);
    // Leaves watch mode smoothly: the follow camera turns back to the view angle and takes the
    // main camera's size over 1 s, then CameraPosition. Nothing when it is not active.
    void WatchActiveSelf();
    // The main camera (and the controller's target camera) to the followed spot; follow camera off.
    void CameraPosition();
    void Shake_Camera(float amplitudeGain);

    // Handles of what runs, so a later owner can stop them.
    engine::RoutineHandle cycle;
    engine::RoutineHandle followRoutine;

private:
    bool Bound(const char* what) const;
    bool CycleReady(const char* what) const;
    bool FollowReady(const char* what) const;
    Controller* controller() const;
    engine::RenderSettings& Sea();
    void ShowNightGroups(bool show);
    void FadeLamps(const std::vector<engine::Light*>& group, int intensity);
    // The sun and the sea (and the tints) to their targets, together over kFadeTime.
    std::shared_ptr<engine::Sequence> Fade(float sun, engine::Color sea, engine::Color sunMid,
                                           engine::Color sunEnd, engine::Color skyMid, engine::Color skyEnd);
    void PlaceMainCameraAtFollowed();
    void ShowCard(const WatchedVillager& human);

    engine::Component* host = nullptr;
    Controller* const* cameraController = nullptr;
    const std::vector<Builder*>* houses = nullptr;
};
