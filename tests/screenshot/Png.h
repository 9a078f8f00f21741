#pragma once
// A screenshot the game wrote, read back as RGB pixels (row 0 at the top).

#include <stb_image.h>

#include <cstddef>
#include <filesystem>
#include <memory>

struct Png {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    const unsigned char* At(int x, int y) const {
        return pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
    }
    long Count() const { return static_cast<long>(width) * height; }
};

// No pixels when the file is missing or not an image.
inline Png LoadPng(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    png.pixels.reset(stbi_load(file.c_str(), &png.width, &png.height, &channels, 3));
    return png;
}
