/*
 * Keeps one picture in a texture attached to a framebuffer and blits it to the window. Upload
 * fills it, Draw copies it, and Release deletes both objects; a nonzero size marks that a picture
 * is held. All of these, the destructor included, need the GL context current.
 */
#include "render/PicturePreview.h"

#include <cstddef>

#include "render/GL.h"

namespace render {

PicturePreview::~PicturePreview() {
    Release();
}

void PicturePreview::Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    // Zeroed names make a second Release do nothing and tell Upload to create new objects.
    framebuffer = texture = 0;
    width = height = 0;
}

void PicturePreview::Upload(int w, int h, const std::vector<std::uint8_t>& rgba) {
    // A refused picture leaves the earlier one in place. A 100 by 50 picture needs 20,000 bytes;
    // widening before multiplying avoids int overflow.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return;
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    width = w;
    height = h;
}

void PicturePreview::Draw(int x0, int y0, int x1, int y1) const {
    if (!HasPicture() || x1 <= x0 || y1 <= y0) return;
    glDisable(GL_SCISSOR_TEST);  // a blit obeys the scissor the UI may have left
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The picture's first row is its top; the window's first row is its bottom.
    glBlitFramebuffer(0, height, width, 0, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace render
