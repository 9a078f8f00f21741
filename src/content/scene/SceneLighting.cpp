/*
 * Loads the day and night look, gives it to the manager's camera object, creates the directional
 * sun and sorts the world's lamps into the camera's two light groups. For a night start it also
 * creates a one-shot component that holds references to the manager and the render settings, so
 * both must live until its Start has run. That Start reads the groups filled here, puts the night
 * values on them and removes itself.
 */
#include "content/scene/SceneLighting.h"

#include "content/scene/GameWorld.h"
#include "economy/CSVReader.h"
#include "economy/scene/GameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Settings.h"
#include "production/Builder.h"
#include "production/House_Effect.h"

namespace content {

namespace {

// Puts the scene where dusk leaves it. It starts after the game manager (made later, it
// starts later), whose lighting start-up has just given the sea its day colour.
class NightStart : public engine::Component {
public:
    NightStart(GameManager& manager, engine::RenderSettings& sea) : manager(manager), sea(sea) {}

    // Only intensity is set here; colour and range were fixed when the groups were filled. Windows
    // and house effects may be missing, so each pointer is tested first.
    void Start() override {
        GetCamera& cam = manager.cam;
        sea.backgroundColor = cam.deepColor;
        for (engine::Light* lamp : cam.light_1) lamp->intensity = static_cast<float>(cam.light_1Night);
        for (engine::Light* lamp : cam.light_2) lamp->intensity = static_cast<float>(cam.light_2Night);
        if (cam.housePm) cam.housePm->SetActive(true);
        for (Builder* house : manager.components.getBuilders)
            if (house->house_Effect && house->house_Effect->pm) house->house_Effect->pm->SetActive(true);
        engine::GameObject::Destroy(gameObject);
    }

private:
    GameManager& manager;
    engine::RenderSettings& sea;
};

// Appends to the group without clearing it, so a second call would list the same lamps twice.
void LightLamps(std::vector<engine::Light*>& group, const std::vector<engine::Light*>& lamps,
                const DayNightLook& look) {
    for (engine::Light* lamp : lamps) {
        lamp->color = look.lampColor;
        lamp->range = look.lampRange;
        group.push_back(lamp);
    }
}

}  // namespace

bool StartsAtNight() {
    return engine::Engine::Current()->settings().GetInt(kStartAtNightKey) == 1;
}

void LightTheScene(GameManager& manager, const GameWorld& world, engine::RenderSettings& settings,
                   bool startAtNight) {
    const DayNightLook look = LoadDayNightLook(CSVReader::AssetsFolder() / "daynight.json");
    GetCamera& cam = manager.cam;
    cam.SetLook(look);

    engine::GameObject* object = engine::GameObject::Create("Sun");
    object->transform()->SetEulerAngles(kSunAngles);
    auto* sun = object->AddComponent<engine::Light>(engine::LightType::Directional);
    // Below 1 the cycle begins with the night's end.
    sun->intensity = startAtNight ? GetCamera::kNightSun : 1;
    sun->color = startAtNight ? look.sun.night : look.sun.day;
    cam.main_Light = sun;
    settings.ambientLight = startAtNight ? look.ambient.night : look.ambient.day;

    LightLamps(cam.light_2, world.lampPosts, look);
    // Beacons join the group directly and so keep their own colour and range, yet they are
    // switched with the lamp posts.
    cam.light_2.insert(cam.light_2.end(), world.beacons.begin(), world.beacons.end());
    LightLamps(cam.light_1, world.porchLamps, look);
    cam.housePm = world.homeWindows;

    if (startAtNight) engine::GameObject::Create("Night Start")->AddComponent<NightStart>(manager, settings);
}

}  // namespace content
