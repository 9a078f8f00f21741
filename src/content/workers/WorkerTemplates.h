#pragma once
// The minions' templates at their resource paths: the five workers ("AI/Lumber", "AI/Miner",
// "AI/Fisher", "AI/Milker", "AI/Farmer") and their work spots ("AI/LumberTree",
// "AI/MinerStone", "AI/FisherWater", "AI/MilkerCow", "AI/FarmerField").
//
// A worker stands on its feet at its origin and faces +z, the way it walks; a spot faces -z,
// as the house kits turn their work spots to the camera, and its jobPosition is where the
// worker stands to work there.

namespace content::workers {

// The agent type of the workers' walking surface (the villagers walk type 0).
constexpr int kWorkerAgentType = 1;

void RegisterWorkerTemplates();

}  // namespace content::workers
