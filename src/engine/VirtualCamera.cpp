/*
 * Keeps the enabled virtual cameras and brains in two process-wide lists, which OnEnable and
 * OnDisable maintain. Each frame UpdateAll first runs Track on the current world's virtual
 * cameras, then Place on its brains, so brains read positions already updated for that frame.
 * Place picks a camera, starts or advances a blend through SwitchTo, and hands the mixed state and
 * shake to Apply, which writes the transform and lens. Life tokens guard the remembered pointers
 * across frames.
 */
#include "engine/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
// Holds plain pointers without owning them, so an item must leave the list before it is freed.
template <typename T>
struct Registry {
    std::vector<T*> items;
    unsigned long long enabledCount = 0;
};

Registry<VirtualCamera>& Cameras() {
    static Registry<VirtualCamera> r;
    return r;
}

Registry<CameraBrain>& Brains() {
    static Registry<CameraBrain> r;
    return r;
}

// 1-D gradient noise in [-1, 1], smooth, repeating every kNoisePeriod.
constexpr int kNoisePeriod = 4096;

// Hashes a lattice index into a repeatable slope in [-1, 1]. The double modulo keeps negative
// indices in range: -1 becomes 4095.
float Gradient(int i, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>((i % kNoisePeriod + kNoisePeriod) % kNoisePeriod) * 374761393u +
        seed * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.f;
}

// Blends the ramps of the two neighbouring lattice points. Whole x gives 0; halfway between slopes
// 1 and -1 the blend is 0.5, which the final doubling brings to 1.
float Perlin(float x, std::uint32_t seed) {
    float cell = std::floor(x);
    float f = x - cell;
    int i = static_cast<int>(cell);
    float a = Gradient(i, seed) * f, b = Gradient(i + 1, seed) * (f - 1);
    float u = f * f * f * (f * (f * 6 - 15) + 10);
    return (a + (b - a) * u) * 2.f;
}

// Each axis takes its own seed, so callers' seeds must lie at least 3 apart to stay independent.
Vector3 Perlin3(float x, std::uint32_t seed) {
    return {Perlin(x, seed), Perlin(x, seed + 1), Perlin(x, seed + 2)};
}

float Eased(BlendStyle style, float t) {
    t = Clamp01(t);
    return style == BlendStyle::EaseInOut ? t * t * (3 - 2 * t) : t;
}

bool Alive(const VirtualCamera* item, const std::weak_ptr<void>& life) {
    return item && !life.expired();
}
}  // namespace

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.position = Vector3::Lerp(a.position, b.position, t);
    s.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
    // Qualified because plain Lerp would find this member function instead.
    s.lens.orthographicSize = engine::Lerp(a.lens.orthographicSize, b.lens.orthographicSize, t);
    s.lens.fieldOfView = engine::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t);
    s.lens.nearClipPlane = engine::Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    s.lens.farClipPlane = engine::Lerp(a.lens.farClipPlane, b.lens.farClipPlane, t);
    return s;
}

// --- VirtualCamera --------------------------------------------------------------------------

Transform* VirtualCamera::follow() const {
    return followLife.expired() ? nullptr : followTarget;
}

void VirtualCamera::SetFollow(Transform* target) {
    followTarget = target;
    // The token is what lets follow() notice a destroyed target without touching it.
    followLife = target ? target->gameObject->LifeToken() : std::weak_ptr<void>{};
}

CameraState VirtualCamera::State() const {
    return {transform()->position(), transform()->rotation(), lens};
}

VirtualCamera::Shake VirtualCamera::CurrentShake() const {
    if (noise.amplitudeGain == 0) return {};
    float x = noiseTime * noise.frequency;
    return {Vector3::Scale(Perlin3(x, 11), noise.positionAmplitude) * noise.amplitudeGain,
            Vector3::Scale(Perlin3(x, 23), noise.rotationAmplitude) * noise.amplitudeGain};
}

void VirtualCamera::Track(float dt) {
    if (Transform* target = follow()) transform()->SetPosition(target->position() + followOffset);
    // The noise repeats, so the clock wraps with it and never loses precision.
    noiseTime += dt * noise.frequencyGain;
    // One full period in seconds: at frequency 2 the clock wraps at 2048, where x is 4096 and the
    // noise matches x = 0, so nothing jumps.
    if (noise.frequency > 0) noiseTime = std::fmod(noiseTime, kNoisePeriod / noise.frequency);
}

void VirtualCamera::OnEnable() {
    world = World::Current();
    // The count only grows, so enabling a camera again makes it the newest and lets it win ties.
    enabledOrder = ++Cameras().enabledCount;
    Cameras().items.push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(Cameras().items, this);
    world = nullptr;
}

// --- CameraBrain ----------------------------------------------------------------------------

void CameraBrain::OnEnable() {
    world = World::Current();
    Brains().items.push_back(this);
}

void CameraBrain::OnDisable() {
    std::erase(Brains().items, this);
    world = nullptr;
}

void CameraBrain::UpdateAll(float dt) {
    const World* current = World::Current();
    for (VirtualCamera* v : Cameras().items)
        if (v->world == current) v->Track(dt);
    for (CameraBrain* b : Brains().items)
        if (b->world == current) b->Place(dt);
}

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
    return Alive(active, activeLife) ? active : nullptr;
}

VirtualCamera* CameraBrain::Pick() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : Cameras().items) {
        if (v->world != world) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->enabledOrder > best->enabledOrder))
            best = v;
    }
    return best;
}

void CameraBrain::SwitchTo(VirtualCamera* next) {
    // Both values must be read before active and blend are overwritten below.
    VirtualCamera* previous = ActiveVirtualCamera();
    bool interrupted = blend.running;
    active = next;
    activeLife = next ? std::weak_ptr<void>(next->life) : std::weak_ptr<void>{};
    blend = {};
    // With nothing on show yet, or after a spell without cameras, there is no view to blend from,
    // so the new camera appears at once.
    if (!next || !showing || defaultBlend.style == BlendStyle::Cut || defaultBlend.duration <= 0) return;
    blend.running = true;
    blend.style = defaultBlend.style;
    blend.duration = defaultBlend.duration;
    blend.fromState = shown;
    // An interrupted blend starts from the frozen in-between view; following the previous camera
    // instead would make the picture jump.
    if (previous && !interrupted) {
        blend.from = previous;
        blend.fromLife = previous->life;
    }
}

void CameraBrain::Place(float dt) {
    if (blend.running) {
        blend.elapsed += dt;
        // The small tolerance ends the blend even if summed frame times fall just short of the
        // duration.
        if (blend.elapsed >= blend.duration * (1 - 1e-5f)) blend = {};
    }
    // A blend that starts now shows where the view was on this frame.
    VirtualCamera* best = Pick();
    // The second test catches a dead active camera with no successor: both sides of the first are
    // then null, yet the stale pointer still needs clearing.
    if (best != ActiveVirtualCamera() || (active && !ActiveVirtualCamera())) SwitchTo(best);
    if (!best) {
        showing = false;
        return;
    }
    CameraState state = best->State();
    VirtualCamera::Shake shake = best->CurrentShake();
    if (blend.running) {
        VirtualCamera* from = Alive(blend.from, blend.fromLife) ? blend.from : nullptr;
        // Refreshed each frame, so the last state remains if the camera dies mid-blend.
        if (from) blend.fromState = from->State();
        VirtualCamera::Shake fromShake = from ? from->CurrentShake() : VirtualCamera::Shake{};
        float t = Eased(blend.style, blend.elapsed / blend.duration);
        state = CameraState::Lerp(blend.fromState, state, t);
        shake = {Vector3::Lerp(fromShake.position, shake.position, t),
                 Vector3::Lerp(fromShake.angles, shake.angles, t)};
    }
    Apply(state, shake);
}

void CameraBrain::Apply(const CameraState& state, const VirtualCamera::Shake& shake) {
    // Stored without shake, so a later blend from it does not carry a frozen jolt.
    shown = state;
    showing = true;
    // The shake offset is turned by the view's rotation because it is in camera space.
    transform()->SetPosition(state.position + state.rotation * shake.position);
    transform()->SetRotation(state.rotation * Quaternion::Euler(shake.angles));
    if (Camera* camera = GetComponent<Camera>()) {
        camera->orthographicSize = state.lens.orthographicSize;
        camera->fieldOfView = state.lens.fieldOfView;
        camera->nearClipPlane = state.lens.nearClipPlane;
        camera->farClipPlane = state.lens.farClipPlane;
    }
}

}  // namespace engine
