#pragma once
// The game's pictures, painted from shapes (engine::SpritePainter) and registered by sprite
// name with the engine's sprite registry, so that the UI renderer can paint its atlas without
// knowing any of them.

namespace engine {
class SpritePainter;
}

namespace content {

// Registers every picture under its sprite name ("Coin", "House_Wood", ...). Call it before
// the window's renderer starts: the renderer paints the registered pictures when it does.
void RegisterGameSprites();

namespace sprites {
// What the player collects.
void Coin(engine::SpritePainter& p);
void Heart(engine::SpritePainter& p);
void Ticket(engine::SpritePainter& p);
void Happiness(engine::SpritePainter& p);
void Villager(engine::SpritePainter& p);
// The HUD's buttons and panels.
void Gear(engine::SpritePainter& p);
void Quest(engine::SpritePainter& p);
void Board(engine::SpritePainter& p);
void Hammer(engine::SpritePainter& p);
void Arrow(engine::SpritePainter& p);
void Lock(engine::SpritePainter& p);
void Close(engine::SpritePainter& p);
void Camera(engine::SpritePainter& p);
void Check(engine::SpritePainter& p);
void Plus(engine::SpritePainter& p);
void Star(engine::SpritePainter& p);
void Sound(engine::SpritePainter& p);
void Globe(engine::SpritePainter& p);
// The houses of the quick-upgrade card.
void HouseWood(engine::SpritePainter& p);
void HouseStone(engine::SpritePainter& p);
void HouseFish(engine::SpritePainter& p);
void HouseFarm(engine::SpritePainter& p);
void HouseMilk(engine::SpritePainter& p);
// The tutorial's ring round the spot to tap, and its pointing hand.
void Ring(engine::SpritePainter& p);
void Hand(engine::SpritePainter& p);
}  // namespace sprites

}  // namespace content
