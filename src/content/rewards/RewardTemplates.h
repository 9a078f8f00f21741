#pragma once
// The reward boxes under "Dynamic/" ("Gold Box", "Happiness Box", "Ticket Box"), each waiting
// at its own spot of the sea, and their three popups under "Popup/" ("Reward Gold" ...).

namespace content::rewards {

void RegisterRewardTemplates();

}  // namespace content::rewards
