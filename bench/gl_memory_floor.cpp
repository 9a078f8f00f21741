// What the GL driver alone holds with the game's renderer: opens the game's 720x1280 window
// with the same GL attributes, builds the renderer's passes (and so their shader programs),
// draws frames of an empty world (the clear, the sea under the stand-in camera, an empty UI)
// for some seconds, then prints its resident memory the way --frame-stats does. Whatever the
// game holds beyond this figure is the game's own share.
//
//   gl_memory_floor [--width W] [--height H] [--seconds S] [--data-dir DIR]
//
// Other flags (the game's) are taken and ignored, so bench/memory-breakdown.sh can run it in
// the game's place (MEMORY_OF=floor).

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/LargeBlocks.h"
#include "engine/Engine.h"
#include "render/Renderer.h"

namespace {

struct Options {
    int width = 720, height = 1280;
    double seconds = 10;
    std::filesystem::path dataDir;
};

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--width") options.width = std::atoi(value);
        else if (flag == "--height") options.height = std::atoi(value);
        else if (flag == "--seconds") options.seconds = std::atof(value);
        else if (flag == "--data-dir") options.dataDir = value;
    }
    return options;
}

// The same context the desktop asks for (DesktopApp): core 3.3, double-buffered, with alpha,
// depth and stencil.
void RequestGameContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

double StatusMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) {
            std::istringstream fields(line.substr(std::string(key).size()));
            double kb = 0;
            fields >> kb;
            return kb / 1024;
        }
    return 0;
}

void DrawFor(SDL_Window* window, render::Renderer& renderer, engine::Engine& engine, double seconds) {
    using Clock = std::chrono::steady_clock;
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        engine.Tick(1.f / 60);
        renderer.Draw(engine, width, height);
        SDL_GL_SwapWindow(window);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    app::ReturnLargeBlocksWhenFreed();  // as the game sets the allocator
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "gl_memory_floor: %s\n", SDL_GetError());
        return 1;
    }
    RequestGameContext();
    SDL_Window* window = SDL_CreateWindow("GL memory floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "gl_memory_floor: no window or GL context: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    int code = 0;
    {
        engine::EngineOptions engineOptions;
        engineOptions.dataDir = options.dataDir.empty() ? std::filesystem::temp_directory_path() / "gl-memory-floor"
                                                        : options.dataDir;
        engineOptions.seed = 1;
        engine::Engine engine(engineOptions);
        auto renderer = std::make_unique<render::Renderer>();
        if (renderer->Ready()) {
            DrawFor(window, *renderer, engine, options.seconds);
            // The line bench/memory-breakdown.sh reads from the game's frame stats.
            std::printf("  memory: %.1f MB resident now, %.1f MB at the peak\n", StatusMb("VmRSS:"),
                        StatusMb("VmHWM:"));
        } else {
            std::fprintf(stderr, "gl_memory_floor: the renderer could not start\n");
            code = 1;
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
