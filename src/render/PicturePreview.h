#pragma once
// A picture drawn over a finished frame, scaled into a rectangle of the window: the photo in
// watch mode's preview. One texture, copied in once per photo and drawn with a framebuffer
// blit, so it needs no shader of its own.

#include <cstdint>
#include <vector>

namespace render {

class PicturePreview {
public:
    PicturePreview() = default;
    ~PicturePreview();
    PicturePreview(const PicturePreview&) = delete;
    PicturePreview& operator=(const PicturePreview&) = delete;

    // rgba: rows top to bottom, 4 bytes a pixel.
    void Upload(int width, int height, const std::vector<std::uint8_t>& rgba);
    // Window pixels, (x0, y0) the lower-left corner.
    void Draw(int x0, int y0, int x1, int y1) const;
    bool HasPicture() const { return width > 0 && height > 0; }
    // Gives the picture's texture back to the driver (a frame's worth of memory) once no photo
    // is shown; the next Upload makes it again.
    void Release();

private:
    unsigned texture = 0, framebuffer = 0;
    int width = 0, height = 0;
};

}  // namespace render
