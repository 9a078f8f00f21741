#pragma once
// The publisher's other games to promote: a clip, a weight and the store links of each, read
// from the data asset "VideoList" (publisher/VideoList.json in the assets folder).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "publisher/PromoClip.h"

namespace Quillory {

struct VideoAndUrl {
    std::string name;
    std::optional<PromoClip> videoClip;  // none: the entry has no clip
    float weight = 1;
    std::string iosUrl;
    std::string androidUrl;

    // The link of the platform the game runs on (the desktop stands in for Android).
    const std::string& url() const;
};

class CPVideoList {
public:
    static constexpr const char* kResourceName = "VideoList";

    std::vector<VideoAndUrl> list;
    std::size_t count() const { return list.size(); }
    VideoAndUrl& operator[](std::size_t i) { return list[i]; }
    const VideoAndUrl& operator[](std::size_t i) const { return list[i]; }

    // Entries are outside input: one that is not an object, or whose members are of the wrong
    // kind, is logged by number and skipped; a missing clip or link is kept for the button to
    // judge. Nothing when the text is no JSON list.
    static std::optional<CPVideoList> Parse(const std::string& text, const std::string& fileName);
    // The "VideoList" resource; an empty list (logged) when it cannot be read.
    static CPVideoList LoadResource();
    static std::filesystem::path ResourceFile();
};

}  // namespace Quillory
