#pragma once
// The character shop as the pools' scroll panel "Scroll/Character Shop": two category tabs of
// five villagers each, every slot with its portrait, info text, ticket price and buy button,
// and a lock over the slots of islands not owned yet. The HUD's ticket badge opens it.

namespace engine {
class RectTransform;
}

namespace content::villagers {

void RegisterShopTemplate();
// Makes the HUD's ticket badge open the shop.
void WireShopButton(engine::RectTransform* ticketIcon);

}  // namespace content::villagers
