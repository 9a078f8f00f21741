/*
 * Turns a JSON look into colours and lamp levels, runs the light cycle with them, and moves the
 * view between the main and the follow camera. ParseDayNightLook checks the text and SetLook
 * copies the result into the record, which should happen before Setting so that the sea starts in
 * the look's colour. The cycle has no loop: BrightnessActionKey starts PM or AM, and the end of
 * that routine's Fade calls BrightnessActionKey again. Following and watching share follow_Camera,
 * and both give the view back through PlaceMainCameraAtFollowed.
 */
#include "economy/scene/GetCamera.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "economy/CSVReader.h"
#include "economy/PublicManager.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/PinchCamera.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/VirtualCamera.h"
#include "production/Builder.h"
#include "production/House_Effect.h"
#include "ui/UIManager.h"

using engine::Color;
using engine::Vector3;

// ---- the look ----------------------------------------------------------------------------

namespace {

using Json = nlohmann::json;

// Path is the dotted prefix for the message: "sun." with key "dusk" reports "sun.dusk". A value
// that is not an object counts as lacking the key. The result refers into json, which must outlive
// it.
const Json& Member(const Json& json, const std::string& key, const std::string& path,
                   const std::string& name) {
    auto it = json.find(key);
    if (!json.is_object() || it == json.end())
        throw ContentError(name + ": \"" + path + key + "\" is missing");
    return *it;
}

// "#RRGGBB"
Color ColorAt(const Json& json, const std::string& key, const std::string& path, const std::string& name) {
    const Json& value = Member(json, key, path, name);
    std::string text = value.is_string() ? value.get<std::string>() : "";
    // Checked in full before the conversion, because stoul alone would accept a sign or leading
    // blanks and stop quietly at the first bad digit. "#1E6FA8" passes and becomes 0x1E6FA8;
    // "#1E6FG8" and the short form "#FFF" are refused.
    bool hex = text.size() == 7 && text[0] == '#' &&
               text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) throw ContentError(name + ": \"" + path + key + "\" is not a colour like \"#1E6FA8\"");
    return Color::Hex(static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16)));
}

// Both bounds are allowed values. With whole set, the way the number is written counts: 9 passes,
// 9.0 is refused because JSON reads it as a floating-point value.
float NumberAt(const Json& json, const std::string& key, const std::string& path, const std::string& name,
               double low, double high, bool whole = false) {
    const Json& value = Member(json, key, path, name);
    bool fits = whole ? value.is_number_integer() : value.is_number();
    if (!fits || value.get<double>() < low || value.get<double>() > high)
        throw ContentError(name + ": \"" + path + key + "\" is not a " + (whole ? "whole " : "") +
                           "number from " + Json(low).dump() + " to " + Json(high).dump());
    return value.get<float>();
}

DayNightLook::Tint TintAt(const Json& json, const std::string& key, const std::string& name) {
    const Json& phases = Member(json, key, "", name);
    std::string path = key + ".";
    // The order must match the fields of Tint (day, dusk, night, dawn): all four are colours, so a
    // swap would compile unnoticed.
    return {ColorAt(phases, "day", path, name), ColorAt(phases, "dusk", path, name),
            ColorAt(phases, "night", path, name), ColorAt(phases, "dawn", path, name)};
}

}  // namespace

DayNightLook ParseDayNightLook(const std::string& text, const std::string& name) {
    // With exceptions off, bad text comes back as a discarded value, which lets the error carry
    // the file's name like the others here.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw ContentError(name + ": not valid JSON");
    DayNightLook look;
    look.sun = TintAt(json, "sun", name);
    look.ambient = TintAt(json, "ambient", name);
    const Json& sea = Member(json, "sea", "", name);
    look.seaDay = ColorAt(sea, "day", "sea.", name);
    look.seaNight = ColorAt(sea, "night", "sea.", name);
    const Json& lamps = Member(json, "lamps", "", name);
    // The lamp groups fade to whole intensities.
    look.light_1Night = static_cast<int>(NumberAt(lamps, "light_1", "lamps.", name, 0, 10, true));
    look.light_2Night = static_cast<int>(NumberAt(lamps, "light_2", "lamps.", name, 0, 10, true));
    look.lampColor = ColorAt(lamps, "color", "lamps.", name);
    // As a double, 0.01f is slightly below 0.01, so a file that says exactly 0.01 is accepted.
    look.lampRange = NumberAt(lamps, "range", "lamps.", name, 0.01f, 1000);
    return look;
}

DayNightLook LoadDayNightLook(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot read the day/night look");
    std::ostringstream text;
    text << in.rdbuf();
    // Errors in the content name the file without its folder; the failed open above gives the
    // whole path.
    return ParseDayNightLook(text.str(), file.filename().string());
}

// ---- wiring ----------------------------------------------------------------------------------

void GetCamera::Bind(engine::Component& owner, Controller* const& controllerField,
                     const std::vector<Builder*>& ownedHouses) {
    host = &owner;
    // Addresses are kept, not values: a controller assigned after Bind is still found, and a
    // growing house list is seen at its new length. The owner's fields must therefore stay in
    // place as long as this record is used.
    cameraController = &controllerField;
    houses = &ownedHouses;
}

// Nothing changes on screen here. The values are targets for the fades that start afterwards, and
// tinted makes those fades move the sun's colour and the sky too. The lamp colour and range are
// not taken over; they are left to the scene.
void GetCamera::SetLook(const DayNightLook& look) {
    deepOriginColor = look.seaDay;
    deepColor = look.seaNight;
    sunTint = look.sun;
    ambientTint = look.ambient;
    tinted = true;
    light_1Night = look.light_1Night;
    light_2Night = look.light_2Night;
}

Controller* GetCamera::controller() const {
    // Null both before Bind and while the owner's field is still empty, so callers test just one
    // thing.
    return cameraController ? *cameraController : nullptr;
}

engine::RenderSettings& GetCamera::Sea() {
    return waterMat ? *waterMat : engine::Engine::Current()->renderSettings;
}

// Routines are started on the host, so an inactive one is refused in the same way as a missing
// one.
bool GetCamera::Bound(const char* what) const {
    if (host && host->gameObject->activeInHierarchy()) return true;
    engine::LogError(std::string("GetCamera: ") + what + " needs an active game manager to run on; skipped");
    return false;
}

bool GetCamera::CycleReady(const char* what) const {
    if (!Bound(what)) return false;
    if (main_Light) return true;
    engine::LogError(std::string("GetCamera: ") + what + " without a sun (main_Light); skipped");
    return false;
}

// Everything is checked before the flight starts, because Follow uses the cameras and the pinch
// camera after its waits without testing them again.
bool GetCamera::FollowReady(const char* what) const {
    if (!Bound(what)) return false;
    Controller* c = controller();
    if (main_Camera && follow_Camera && pinchCamera && c && c->targetCamera) return true;
    engine::LogError(
        std::string("GetCamera: ") + what +
        " needs the main and follow cameras, the pinch camera and the controller's target camera; "
        "skipped");
    return false;
}

// ---- day and night ---------------------------------------------------------------------------

void GetCamera::Setting() {
    if (main_Camera) main_Camera->lens.nearClipPlane = kNearClip;
    if (follow_Camera) follow_Camera->lens.nearClipPlane = kNearClip;
    Sea().backgroundColor = deepOriginColor;
    BrightnessActionKey();
}

void GetCamera::BrightnessActionKey() {
    if (!CycleReady("BrightnessActionKey")) return;
    float sun = main_Light->intensity;
    // The test for 1 is exact. A sun left at 0.1 by PM leads to AM and one brought back to 1 leads
    // to PM; a scene that starts at 0.8 counts as night and begins with AM. Zero or less starts
    // nothing, which ends the cycle.
    if (sun == 1)
        cycle = host->StartCoroutine(PM());
    else if (sun > 0)
        cycle = host->StartCoroutine(AM());
}

engine::Routine GetCamera::PM() {
    co_await PublicManager::PM;
    // The night pieces appear as dusk begins, together with the start of the lamps' and the sun's
    // fades, not once it is dark.
    ShowNightGroups(true);
    if (housePm) housePm->SetActive(true);
    SetPointLight_2(light_2Night);
    SetPointLight_1(light_1Night);
    // By the time this completes the sun stands at kNightSun, above 0 and below 1, so
    // BrightnessActionKey chooses AM.
    Fade(kNightSun, deepColor, sunTint.dusk, sunTint.night, ambientTint.dusk, ambientTint.night)
        ->OnComplete([this] { BrightnessActionKey(); });
}

// The mirror of PM except for the night pieces: the lamps start to fade at once, but the pieces
// stay until the sun is fully up.
engine::Routine GetCamera::AM() {
    co_await PublicManager::AM;
    SetPointLight_2(0);
    SetPointLight_1(0);
    Fade(1, deepOriginColor, sunTint.dawn, sunTint.day, ambientTint.dawn, ambientTint.day)
        ->OnComplete([this] {
            // The next PM waits for the day to pass before it shows anything, so hiding the night
            // pieces after this call does not undo its work.
            BrightnessActionKey();
            if (housePm) housePm->SetActive(false);
            ShowNightGroups(false);
        });
}

void GetCamera::SetPointLight_1(int intensity) {
    FadeLamps(light_1, intensity);
}

void GetCamera::SetPointLight_2(int intensity) {
    FadeLamps(light_2, intensity);
}

void GetCamera::FadeLamps(const std::vector<engine::Light*>& group, int intensity) {
    // Each lamp gets its own tween from its present intensity, tied to that lamp's object: losing
    // one lamp ends its fade and leaves the others running. Empty entries are skipped.
    for (engine::Light* lamp : group) {
        if (!lamp) continue;
        engine::Tween::To([lamp] { return lamp->intensity; }, [lamp](float v) { lamp->intensity = v; },
                          static_cast<float>(intensity), kFadeTime)
            ->SetLink(lamp->gameObject->LifeToken());
    }
}

// A house without night pieces has nothing to show.
void GetCamera::ShowNightGroups(bool show) {
    // Before Bind there is no list to walk.
    if (!houses) return;
    for (Builder* house : *houses)
        if (house && house->house_Effect && house->house_Effect->pm) house->house_Effect->pm->SetActive(show);
}

// Builds one sequence of kFadeTime and returns it so the caller can add what happens at the end.
// Needs main_Light and a host, which CycleReady has checked before PM or AM is started.
std::shared_ptr<engine::Sequence> GetCamera::Fade(float sun, Color sea, Color sunMid, Color sunEnd,
                                                  Color skyMid, Color skyEnd) {
    // The light and the water are taken now, so assigning another one to the record does not
    // redirect a fade already running.
    engine::Light* light = main_Light;
    engine::RenderSettings* water = &Sea();
    auto fade = engine::Sequence::Create();
    fade->Append(engine::Tween::To([light] { return light->intensity; },
                                   [light](float v) { light->intensity = v; }, sun, kFadeTime)
                     ->SetLink(light->gameObject->LifeToken()));
    fade->Join(engine::Tween::To([water] { return water->backgroundColor; },
                                 [water](Color c) { water->backgroundColor = c; }, sea, kFadeTime));
    if (tinted) {
        // The sun's colour and the sky pass through the dusk (or dawn) tint halfway.
        constexpr float half = kFadeTime / 2;
        // Linear on purpose: two halves with a slow start and end would make the colour stall at
        // the middle tint.
        auto sunColor = [light](Color to) {
            return engine::Tween::To([light] { return light->color; }, [light](Color c) { light->color = c; },
                                     to, half)
                ->SetEase(engine::Ease::Linear);
        };
        auto skyColor = [water](Color to) {
            return engine::Tween::To([water] { return water->ambientLight; },
                                     [water](Color c) { water->ambientLight = c; }, to, half)
                ->SetEase(engine::Ease::Linear);
        };
        // Insert places by time from the start, beside the sun and sea fades. With 5 s in all, the
        // first pair runs from 0 to 2.5 s and the second from 2.5 to 5 s, so the tints finish with
        // the rest.
        fade->Insert(0, sunColor(sunMid));
        fade->Insert(half, sunColor(sunEnd));
        fade->Insert(0, skyColor(skyMid));
        fade->Insert(half, skyColor(skyEnd));
    }
    // The callbacks added by PM and AM use this record, which lives inside the host, so the
    // sequence must not outlast it.
    fade->SetLink(host->gameObject->LifeToken());
    return fade;
}

// ---- cameras ---------------------------------------------------------------------------------

// The flight starts now, so the action (1 s) and the hand-back (2 s) count from this call. A
// missing camera skips the flight but never the action, which carries the game's own change.
void GetCamera::FollowCam(float size, engine::Transform* target, std::function<void()> action) {
    Follow_CameraActive(target, size);
    auto later = engine::Tween::DelayedCall(kFollowStep, [action = std::move(action)] {
        if (action) action();
    });
    // Without a host nothing ends the timer early, and the action still runs.
    if (host) later->SetLink(host->gameObject->LifeToken());
}

void GetCamera::Follow_CameraActive(engine::Transform* target, float size) {
    if (!FollowReady("Follow_CameraActive")) return;
    // Off until Follow reaches its last line. Whoever stops followRoutine earlier has to enable
    // the controller and switch the follow camera off in its place.
    controller()->SetEnabled(false);
    follow_Camera->lens.orthographicSize = size;
    follow_Camera->SetFollow(target);
    follow_Camera->gameObject->SetActive(true);
    followRoutine = host->StartCoroutine(Follow());
}

engine::Routine GetCamera::Follow() {
    co_await engine::Wait(kFollowStep);
    // The pinch camera takes over the followed size while the follow camera still shows the view,
    // so the later switch does not change the zoom.
    pinchCamera->zoom = follow_Camera->lens.orthographicSize;
    // Moved a full step before the follow camera goes off, so the main camera is already in place
    // when it takes over.
    PlaceMainCameraAtFollowed();
    co_await engine::Wait(kFollowStep);
    follow_Camera->gameObject->SetActive(false);
    // Asked for again, since the owner's field may have changed during the two waits.
    if (Controller* c = controller()) c->SetEnabled(true);
}

// A follow camera at x 310, z 90 puts the main camera at x 100, z 300, at the height it already
// had. The controller's target camera gets the same position because Controller::Glide keeps
// drawing its mainCamera towards it; left behind, it would pull the view back.
void GetCamera::PlaceMainCameraAtFollowed() {
    Vector3 looked = follow_Camera->transform()->position();
    Vector3 view{looked.x - kHandOver, main_Camera->transform()->position().y, looked.z + kHandOver};
    if (Controller* c = controller(); c && c->targetCamera) c->targetCamera->transform()->SetPosition(view);
    main_Camera->transform()->SetPosition(view);
}

void GetCamera::WatchCam(float size, engine::Transform* target, std::function<void()> action,
                         const WatchedVillager& human) {
    // Runs first for two reasons: the HUD must switch even without a follow camera, and ShowCard
    // looks for the card in the layout that is current after the switch.
    if (action) action();
    if (!follow_Camera) {
        engine::LogError("GetCamera: WatchCam without a follow camera; the view stays where it is");
        return;
    }
    follow_Camera->lens.orthographicSize = size;
    follow_Camera->SetFollow(target);
    follow_Camera->gameObject->SetActive(true);
    ShowCard(human);
}

// Only the watch layout carries the card; shown elsewhere (the HUD not built yet) it is left alone.
void GetCamera::ShowCard(const WatchedVillager& human) {
    UIManager* hud = UIManager::instance;
    if (!hud || !hud->currentModeObj || !hud->currentModeObj->ui_Parent) return;
    WatchCard* card = hud->currentModeObj->ui_Parent->GetComponent<WatchCard>();
    if (!card) return;
    const CSVTable& texts = CSVReader::language;
    auto row = static_cast<std::size_t>(human.number);
    try {
        // All five texts are read before the card is touched, so one missing column leaves the old
        // card whole instead of half filled. The error is logged and watching goes on.
        std::string name = texts.Text(row, "NAME"), job = texts.Text(row, "JOB"),
                    state = texts.Text(row, "STATE"), status_1 = texts.Text(row, "STATUS - 1"),
                    status_2 = texts.Text(row, "STATUS - 2");
        card->GetCharacterInfo(human.sprite, name, job, state, status_1, status_2);
    } catch (const ContentError& error) {
        engine::LogError(std::string("GetCamera: no watch card for villager ") +
                         std::to_string(human.number) + ": " + error.what());
    }
}

void GetCamera::WatchActiveSelf() {
    // Not being in watch mode is a normal case, so it returns without a log line.
    if (!follow_Camera || !follow_Camera->gameObject->activeSelf()) return;
    if (!Bound("WatchActiveSelf")) return;
    if (!main_Camera) {
        engine::LogError("GetCamera: WatchActiveSelf without a main camera; skipped");
        return;
    }
    engine::VirtualCamera* camera = follow_Camera;
    auto exit = engine::Sequence::Create();
    // The player may have turned the follow camera with Controller::WatchTurn. It has to be back
    // at the rig's angle before the hand-over, because the fixed kHandOver offset suits only that
    // angle.
    exit->Append(engine::DORotate(camera->transform(), kViewAngles, kWatchExitTime));
    // Ends at the main camera's size, so the cut between the two cameras shows no jump in zoom.
    exit->Join(engine::Tween::To([camera] { return camera->lens.orthographicSize; },
                                 [camera](float v) { camera->lens.orthographicSize = v; },
                                 main_Camera->lens.orthographicSize, kWatchExitTime)
                   ->SetEase(engine::Ease::Linear));
    // Appended after the joined pair, so it runs once both have finished; until then the follow
    // camera stays on.
    exit->AppendCallback([this] { CameraPosition(); });
    exit->SetLink(host->gameObject->LifeToken());
}

void GetCamera::CameraPosition() {
    if (!follow_Camera || !main_Camera) {
        engine::LogError("GetCamera: CameraPosition needs the main and follow cameras; skipped");
        return;
    }
    // Must come before the follow camera goes off, or the main camera would show its old spot
    // first.
    PlaceMainCameraAtFollowed();
    follow_Camera->gameObject->SetActive(false);
}

void GetCamera::Shake_Camera(float amplitudeGain) {
    if (!main_Camera) {
        engine::LogError("GetCamera: Shake_Camera without a main camera; skipped");
        return;
    }
    // Stays at this strength until the next call; nothing here lets it die down.
    main_Camera->noise.amplitudeGain = amplitudeGain;
}
