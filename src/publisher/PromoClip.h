#pragma once
// A "video" of one of the publisher's games: no video file, a little animated scene drawn
// from these few values (see PromoPlayer). Read from the promotion data under "videoClip".

#include <string>

#include "engine/Math.h"

namespace Quillory {

enum class PromoMotif { Boat, Balloon, Lantern, Garden };

struct PromoClip {
    std::string title;    // the game's name, shown on the card
    std::string tagline;  // one short line under it
    engine::Color sky = engine::Color::Hex(0x8FD8F2);
    engine::Color ground = engine::Color::Hex(0x2E9BD6);
    engine::Color accent = engine::Color::Hex(0xFFB347);
    PromoMotif motif = PromoMotif::Boat;
};

}  // namespace Quillory
