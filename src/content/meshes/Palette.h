/*
 * Defines the shared colours that the mesh builders give to their shapes, grouped by material and
 * subject. They are compile-time constants, inline so that each has one definition however many
 * sources include the header. Several come as a base with lighter or darker partners, which
 * builders put on neighbouring faces or parts, so a change to one means looking at its partners
 * too.
 */
#pragma once
// The colours of the toy world: saturated, warm and a little chalky, so that every kind of
// thing reads at a glance from the zoomed-out view.

#include "engine/Math.h"

namespace content::palette {

using engine::Color;

inline constexpr Color kGrass = Color::Hex(0x84CC4E);
inline constexpr Color kGrassLight = Color::Hex(0x98DA5C);
inline constexpr Color kGrassSide = Color::Hex(0x5E9E36);
inline constexpr Color kSand = Color::Hex(0xF4DC98);
inline constexpr Color kWetSand = Color::Hex(0xDCBE7A);
inline constexpr Color kRock = Color::Hex(0x8E8780);
inline constexpr Color kRockDark = Color::Hex(0x6C655F);
inline constexpr Color kRockWarm = Color::Hex(0x9C8670);
inline constexpr Color kDirt = Color::Hex(0x9A6A45);
inline constexpr Color kSoil = Color::Hex(0x8A5A3A);

// The wood tones work as a set: a log has kBark sides and kWoodLight cut ends, while kWoodDark
// fills the wall behind stacked logs. Brought too close together, those parts would merge.
inline constexpr Color kWood = Color::Hex(0xB5773F);
inline constexpr Color kWoodLight = Color::Hex(0xD49A5C);
inline constexpr Color kWoodDark = Color::Hex(0x7E4F2A);
inline constexpr Color kBark = Color::Hex(0x8B5A33);

inline constexpr Color kLeaf = Color::Hex(0x4DB34F);
inline constexpr Color kLeafLight = Color::Hex(0x6CCB55);
inline constexpr Color kLeafDark = Color::Hex(0x37934A);
inline constexpr Color kPine = Color::Hex(0x2F9A5A);
inline constexpr Color kPineLight = Color::Hex(0x3FB56A);

inline constexpr Color kWall = Color::Hex(0xFAF0DC);
inline constexpr Color kWallWarm = Color::Hex(0xF3DDB8);
inline constexpr Color kWhite = Color::Hex(0xFFFFFF);
inline constexpr Color kStone = Color::Hex(0xB4B6B8);
inline constexpr Color kStoneDark = Color::Hex(0x85898E);

// The digits run red, green, blue: 0xE2513F is red 226, green 81 and blue 63.
inline constexpr Color kRoofRed = Color::Hex(0xE2513F);
inline constexpr Color kRoofOrange = Color::Hex(0xF08C3A);
inline constexpr Color kRoofBlue = Color::Hex(0x4F8EDB);
inline constexpr Color kRoofTeal = Color::Hex(0x2FB5A8);
inline constexpr Color kRoofSlate = Color::Hex(0x5D6B80);
inline constexpr Color kRoofGreen = Color::Hex(0x4C9E5B);
inline constexpr Color kBarnRed = Color::Hex(0xD23A32);

inline constexpr Color kDoor = Color::Hex(0x8A5530);
inline constexpr Color kHall = Color::Hex(0x3B2A22);  // the dark inside past an open door
inline constexpr Color kWindow = Color::Hex(0x7FC8F0);
// The night pane in this colour is laid over the daytime pane in kWindow.
inline constexpr Color kWindowLit = Color::Hex(0xFFD66B);
// Shared by the lantern's glass and the globe put over it, so both change together.
inline constexpr Color kLampGlow = Color::Hex(0xFFE9A0);
inline constexpr Color kMetal = Color::Hex(0x5A6270);
inline constexpr Color kIron = Color::Hex(0x3F4650);

inline constexpr Color kGold = Color::Hex(0xFFC531);
// The coin's rim and the sides of its star, against the kGold face.
inline constexpr Color kGoldDark = Color::Hex(0xE39A12);
inline constexpr Color kHeart = Color::Hex(0xFF5A7A);
inline constexpr Color kHeartDark = Color::Hex(0xD93A5C);
inline constexpr Color kTicket = Color::Hex(0x9C6BFF);
inline constexpr Color kTicketDark = Color::Hex(0x7446D8);

inline constexpr Color kWheat = Color::Hex(0xF2C641);
inline constexpr Color kWheatDark = Color::Hex(0xD9A92A);
inline constexpr Color kCropGreen = Color::Hex(0x7AC943);
inline constexpr Color kPumpkin = Color::Hex(0xF28A2E);
inline constexpr Color kHay = Color::Hex(0xF0CF6A);

inline constexpr Color kCowWhite = Color::Hex(0xFBFBF7);
inline constexpr Color kCowBlack = Color::Hex(0x33302E);
inline constexpr Color kCowPink = Color::Hex(0xF5A9A9);
inline constexpr Color kFish = Color::Hex(0x5FA8E8);
inline constexpr Color kBoatBlue = Color::Hex(0x3F7FD0);
inline constexpr Color kBoatWhite = Color::Hex(0xF6F2EA);
inline constexpr Color kRope = Color::Hex(0xE8D2A0);
inline constexpr Color kSeaweed = Color::Hex(0x3C9A5A);
inline constexpr Color kGlass = Color::Hex(0x7ED9C4);

// The length, five, comes from the list, so a count written by hand elsewhere would not follow a
// new entry. The white here is its own literal and does not follow kWhite.
inline constexpr Color kFlowerColors[] = {Color::Hex(0xFF6B8A), Color::Hex(0xFFD23F), Color::Hex(0xFFFFFF),
                                          Color::Hex(0xB57BFF), Color::Hex(0xFF8C42)};

}  // namespace content::palette
