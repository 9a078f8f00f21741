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

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // Canvas units to screen pixels (1 for world-space canvases).
    float scaleFactor() const { return renderMode == RenderMode::WorldSpace ? 1.f : appliedScale; }
    static float ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);

    // Fits a screen-space canvas to a screen of that many pixels and brings every rectangle
    // below it up to date. Runs every late update, before drawing and before ray casts
    // (ui::CreateCanvas runs it at once); on world canvases it only updates the rectangles.
    void ApplyScreen(int width, int height);
    void ApplyScreen();  // with engine::Screen

    // Where a rectangle of this canvas shows on the screen: its corners in pixels (z the
    // distance from the world camera), or nothing when a world-space canvas cannot be seen.
    std::optional<std::array<Vector3, 4>> ScreenCorners(RectTransform& rect) const;
    static bool QuadContains(const std::array<Vector3, 4>& quad, Vector2 point);

    // Every drawable graphic below, in draw order (inactive objects, disabled graphics skipped).
    void ForEachGraphic(const std::function<void(Graphic&, const UiNodeState&)>& visit);

    // The root canvases of the current world that are live: screen-space ones in draw order
    // (sortingOrder, then creation), then world-space ones in creation order.
    static std::vector<Canvas*> RootCanvases(World& world);
    static std::vector<Canvas*> RootCanvases();

    // The camera world-space canvases are seen with: the main camera unless another is set
    // (an empty one goes back to the main camera).
    static void SetWorldCamera(UiWorldCamera camera) { worldCameraValue = std::move(camera); }
    static const UiWorldCamera& worldCamera();

    void Awake() override;
    void LateUpdate() override { ApplyScreen(); }

private:
    float appliedScale = 1;
    static inline UiWorldCamera worldCameraValue;
};

}  // namespace engine
