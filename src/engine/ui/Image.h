#pragma once
// A picture in a rectangle: a sprite by name (the UI renderer maps names to its pictures and
// shapes; no name draws a plain rectangle), tinted by color, optionally with rounded corners,
// and optionally filled only in part (a progress bar, a radial timer).

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    static constexpr std::uint32_t kKind = kind::Image;
    using KindOwner = Image;
    Image() { AddKind(kKind); }

    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Corner radius in canvas units of a plain rectangle (0: square corners).
    float cornerRadius = 0;
    // Fits the sprite's aspect inside the rectangle instead of stretching it.
    bool preserveAspect = false;

    float fillAmount() const { return fill; }
    void SetFillAmount(float value) { fill = Clamp01(value); }

private:
    float fill = 1;
};

}  // namespace engine
