// The photo preview in a real GL context (ctest runs this under xvfb-run): a picture shows the
// right way up where it is drawn; let go between photos it draws nothing, and the next photo
// shows as the first did.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/GL.h"
#include "render/PicturePreview.h"

namespace {

constexpr int kSize = 64;
using Rgb = std::array<int, 3>;

class PhotoPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("preview", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        preview.reset();  // its GL objects go while the context lives
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // A picture whose top half is one colour and bottom half another.
    static std::vector<std::uint8_t> Picture(int width, int height, Rgb top, Rgb bottom) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb& c = y < height / 2 ? top : bottom;
                rgba.insert(rgba.end(), {std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), 255});
            }
        return rgba;
    }
    static Rgb PixelAt(int x, int y) {
        std::uint8_t p[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    static void Clear() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<render::PicturePreview> preview = std::make_unique<render::PicturePreview>();
};

TEST_F(PhotoPreviewTest, ShowsEachPhotoAgainAfterTheLastWasLetGo) {
    struct Case {
        int width, height;
        Rgb top, bottom;
    } photos[] = {{8, 16, {220, 40, 40}, {30, 60, 220}},
                  {16, 8, {40, 200, 90}, {250, 250, 20}},
                  {8, 16, {220, 40, 40}, {30, 60, 220}}};
    const Rgb black{0, 0, 0};
    for (const Case& photo : photos) {
        SCOPED_TRACE(photo.width);
        preview->Upload(photo.width, photo.height, Picture(photo.width, photo.height, photo.top, photo.bottom));
        ASSERT_TRUE(preview->HasPicture());
        Clear();
        preview->Draw(16, 16, 48, 48);  // window pixels from the lower left
        EXPECT_EQ(PixelAt(32, 44), photo.top) << "the picture's top row is at the rectangle's top";
        EXPECT_EQ(PixelAt(32, 20), photo.bottom);
        EXPECT_EQ(PixelAt(4, 4), black) << "nothing outside the rectangle";

        preview->Release();
        EXPECT_FALSE(preview->HasPicture());
        Clear();
        preview->Draw(16, 16, 48, 48);
        EXPECT_EQ(PixelAt(32, 32), black) << "let go, it draws nothing";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

}  // namespace
