#pragma once
// Small things of the game: the 3D icons of the resources, the garbage that washes up and the
// reward boxes that float in from the sea.

#include "engine/Mesh.h"

namespace content {

// Icons about 2 units across, centred on their origin and facing -z (towards the camera
// when unturned): a gold coin, a heart, a ticket.
engine::Mesh CoinMesh();
engine::Mesh HeartMesh();
engine::Mesh TicketMesh();

// The garbage kinds by the names the game stores: "Can", "Wood", "Sea". Each lies on the
// ground at its origin, about 2 units across; Sea floats with its origin at the waterline.
enum class GarbageKind { Can, Wood, Sea };
engine::Mesh GarbageMesh(GarbageKind kind);

// The reward boxes ("Gold Box", "Happiness Box", "Ticket Box"): a ribboned crate with its
// resource's emblem, riding a ring float; origin at the waterline.
enum class RewardKind { Gold, Happiness, Ticket };
engine::Mesh RewardBoxMesh(RewardKind kind);

}  // namespace content
