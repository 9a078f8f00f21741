#pragma once
// The root of a UI tree: where its rectangles live and in which order canvases are drawn.
//
// A screen-space canvas covers the screen. Its layout is made for a reference resolution
// (an upright phone by default) and scaled to the screen: world positions below it are screen
// pixels (origin bottom-left, as Input gives them), its root rectangle is the screen size in
// canvas units. A world-space canvas is a rectangle in the world, placed by its transform
// (sizeDelta in canvas units, the object's scale making them world units); it is seen through
// the world camera the app registers.
//
// Canvases draw in sortingOrder (higher on top), equal orders in creation order; inside a
// canvas objects draw in hierarchy order, a parent before its children. A Canvas below
// another active canvas is just part of that canvas.
//
// Nothing here walks the world: live canvases are registered while enabled, and a canvas
// keeps the list of what it draws, made again only when something below it came, went, was
// switched or reordered (see Transform::MarkUiTreeChanged). It lays its rectangles out only
// when the screen or a rectangle of its tree changed.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class CanvasGroup;
class Graphic;
class World;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// How a screen-space canvas scales its reference resolution to the screen.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend of fitting the width (0) and the height (1), in log space
    Expand,              // the whole reference area stays visible; the canvas grows on one axis
    Shrink,              // the canvas never exceeds the reference area; it is cut on one axis
};

// How the app's camera sees world-space canvases: world point -> screen pixels with z the
// distance in front of the camera (negative behind), and the layers it draws.
struct UiWorldCamera {
    std::function<Vector3(Vector3)> worldToScreen;
    std::function<unsigned()> cullingMask;  // empty: every layer
    bool Sees(int layer) const { return !cullingMask || ((cullingMask() >> layer) & 1u); }
};

// What reaches a graphic from above it while a canvas is walked.
struct UiNodeState {
    float alpha = 1;  // product of the canvas groups' alphas
    bool interactable = true;
    bool blocksRaycasts = true;
    std::span<RectTransform* const> masks;  // RectMask2D rectangles that clip it, outermost first
};

// The world camera as one ray cast or one frame's drawing sees it, looked up once.
class UiView {
public:
    // The camera set with Canvas::SetWorldCamera, else the main camera (if any).
    static UiView Current();
    bool valid() const { return custom || camera; }
    bool Sees(int layer) const;
    // Screen pixels, z the distance ahead (negative behind).
    Vector3 ToScreen(Vector3 world) const;
    // Equal stamps mean the same projection (the main camera neither moved nor changed its
    // lens, nor the screen its size), so points projected under one still hold. 0 for a
    // camera set by hand, whose projection cannot be told apart.
    unsigned long long stamp() const { return viewStamp; }

private:
    const UiWorldCamera* custom = nullptr;
    Camera* camera = nullptr;
    ScreenProjection projection;  // the camera's, when there is one
    unsigned long long viewStamp = 0;
};

class Canvas : public Component {
public:
    static constexpr std::uint32_t kKind = kind::Canvas;
    using KindOwner = Canvas;
    Canvas() { AddKind(kKind); }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;

    RectTransform* rectTransform() const { return transform()->asRect(); }
    bool isRootCanvas() const;
    // Canvas units to screen pixels (1 for world-space canvases).
    float scaleFactor() const { return renderMode == RenderMode::WorldSpace ? 1.f : appliedScale; }
    static float ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);

    // Fits a screen-space canvas to a screen of that many pixels and brings the rectangles
    // below it up to date; on world canvases it only does the latter. Runs every late update,
    // before drawing and before ray casts (ui::CreateCanvas runs it at once), and costs next
    // to nothing when neither the screen nor the tree changed.
    void ApplyScreen(int width, int height);
    void ApplyScreen();  // with engine::Screen

    // Where a rectangle of this canvas shows on the screen: its corners in pixels (z the
    // distance from the world camera), or nothing when a world-space canvas cannot be seen.
    std::optional<std::array<Vector3, 4>> ScreenCorners(RectTransform& rect) const;
    std::optional<std::array<Vector3, 4>> ScreenCorners(RectTransform& rect, const UiView& view) const;
    static bool QuadContains(const std::array<Vector3, 4>& quad, Vector2 point);

    // One graphic this canvas draws, in draw order, with its rectangle's world corners kept
    // for as long as the rectangle and its pose stay as they are.
    struct Drawn {
        Drawn(Graphic* g, RectTransform* r, int inGroup, int inMasks)
            : graphic(g), rect(r), group(inGroup), masks(inMasks) {}
        Graphic* graphic;
        RectTransform* rect;
        int group;  // index of the nearest canvas group above it, -1 for none
        int masks;  // index of its clip chain, -1 for none
        // Bottom-left, top-left, top-right, bottom-right, and their bounds in x and y.
        const std::array<Vector3, 4>& WorldCorners() const;
        Vector2 boundsMin() const { return cornersMin; }
        Vector2 boundsMax() const { return cornersMax; }
        // The corners in screen pixels through view (z the distance), kept while neither the
        // rectangle nor the view changes; false when a corner lies behind the camera.
        bool ScreenCorners(const UiView& view, std::array<Vector3, 4>& out, Vector2& min, Vector2& max) const;

    private:
        mutable std::array<Vector3, 4> corners{}, projected{};
        mutable Vector2 cornersMin, cornersMax, projectedMin, projectedMax;
        mutable unsigned long long pose = 0, rectAt = 0;
        mutable unsigned long long projectedPose = 0, projectedRect = 0, projectedView = 0;
        mutable bool inFront = false;
    };
    // Everything this canvas draws, in draw order (inactive objects and disabled graphics left
    // out), made again when its tree changed.
    const std::vector<Drawn>& DrawList();
    // What reaches each entry from above: groups' alpha and gates, and the clipping masks.
    // Valid until the next call on this canvas.
    UiNodeState StateOf(const Drawn& entry);
    // The groups' values are read as they are now; call before a walk of DrawList().
    void RefreshStates();
    // DrawList() with each entry's state.
    void ForEachGraphic(const std::function<void(Graphic&, const UiNodeState&)>& visit);
    // How many times this canvas made its list (a measure of how often its tree changed).
    unsigned long long listsMade() const { return listRebuilds; }

    // The root canvases of the world that are live: screen-space ones in draw order
    // (sortingOrder, then creation), then world-space ones in creation order.
    static const std::vector<Canvas*>& RootCanvases(World& world);
    static const std::vector<Canvas*>& RootCanvases();

    // The camera world-space canvases are seen with: the main camera unless another is set
    // (an empty one goes back to the main camera).
    static void SetWorldCamera(UiWorldCamera camera) { worldCameraValue = std::move(camera); }
    static const UiWorldCamera& worldCamera();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyScreen(); }

private:
    friend class UiView;
    struct GroupLink {
        CanvasGroup* group;
        int parent;
    };
    struct MaskChain {
        std::uint32_t first, count;  // in maskRects, outermost first
    };
    void MakeList();
    void Visit(GameObject* object, int group, int masks);

    float appliedScale = 1;
    World* world = nullptr;  // where it is registered while enabled
    std::vector<Drawn> drawn;
    std::vector<GroupLink> groups;
    std::vector<UiNodeState> groupStates;
    std::vector<MaskChain> maskChains;
    std::vector<RectTransform*> maskRects;
    unsigned long long listRebuilds = 0;
    bool listMade = false;
    static inline UiWorldCamera worldCameraValue;
};

}  // namespace engine
