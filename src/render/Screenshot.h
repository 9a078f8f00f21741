#pragma once
// Reading a drawn frame back and saving it as a PNG (stb_image_write).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

// The frame just drawn (the back buffer), before it is shown.
Image CaptureFrame(int width, int height);
// Logs and returns false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Image& image);
// The same from pixels kept elsewhere (a photo held for its preview), without a copy.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace render
