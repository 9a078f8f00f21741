#pragma once
// What the publisher supplies for a build, read from "publisher.json": the access endpoint, the
// mediation SDK key, the ad-unit ids and the house ads' behaviour. The shipped defaults live
// in the assets folder; a publisher.json in the data folder replaces them member by member.
// None of these values is ever written to the log.
//
// Whether the game may use the network at all is the stored setting "Quillory_Network" (1 on,
// 0 off); without it the app's default holds: on in the desktop window, off in headless runs.

#include <filesystem>
#include <optional>
#include <string>

#include "publisher/QuilloryAdUnitID.h"

namespace Quillory {

struct HouseAdSettings {
    double fillRate = 1;              // share of loads that find an ad, 0..1
    float loadSeconds = 0.8f;         // a load's answer comes this long after asking
    float interstitialCloseAfter = 5; // seconds before the interstitial's close button shows
    float rewardedSeconds = 15;       // the rewarded "video" runs this long
    float bannerRefreshSeconds = 30;  // a shown banner counts a new impression this often
};

struct PublisherSettings {
    std::string accessEndpoint;  // "https://host[:port]"; empty: the desktop's development server
    std::string sdkKey;
    std::string mediationPlatformName = "Quillory House";
    std::optional<QuilloryAdUnitID> adUnitIDs;  // none until a file gives them
    HouseAdSettings house;

    // Reads the assets' defaults, then the data folder's file over them. A file that cannot be
    // read or has a member of the wrong kind is logged (naming the file and member, never a
    // value) and that member keeps its default.
    static PublisherSettings Load(const std::filesystem::path& defaults, const std::filesystem::path& local);
    // Applies the members present in text; false (with the reason in error) when it is no JSON
    // object.
    bool Apply(const std::string& text, const std::string& fileName);

    static const PublisherSettings& Current();
    static void SetCurrent(PublisherSettings settings);
    // The defaults file of the assets folder and the data folder's own.
    static std::filesystem::path DefaultsFile();
    static constexpr const char* kFileName = "publisher.json";
};

// The one switch for everything that leaves the machine.
class NetworkPolicy {
public:
    static constexpr const char* kSetting = "Quillory_Network";
    static bool Allowed();
    // The app's default when the setting is absent: the desktop window says true.
    static void SetDefault(bool allowed);

private:
    static inline bool defaultAllowed = false;
};

}  // namespace Quillory
