/*
 * Fills a build-menu slot from its SlotData and polls the player's gold once a frame, so that the
 * button and the price colour follow what can be paid. The poll starts only while items remain and
 * is stopped before each refresh, so a slot runs at most one.
 */
#include "ui/SlotImpomation.h"

#include "economy/BigIntegerManager.h"
#include "economy/LoadManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void SlotImpomation::Impomation() {
    if (!slotData) return;
    currentPrice = Amount::Parse(slotData->price);
    if (priceText) priceText->text = BigIntegerManager::GetUnit(currentPrice);
    if (countText)
        countText->text = std::to_string(slotData->current) + " / " + std::to_string(slotData->maximum);
    Disable();
    if (slotData->current < slotData->maximum)
        check = StartCoroutine(Affordability());
    else if (createButton)
        createButton->interactable = false;
}

void SlotImpomation::Disable() {
    if (check) check->Stop();
    check.reset();
}

engine::Routine SlotImpomation::Affordability() {
    while (true) {
        const bool cannotPay =
            !LoadManager::instance || LoadManager::instance->player.resource.current_Gold < currentPrice;
        if (createButton) createButton->interactable = !cannotPay;
        if (priceText) priceText->color = cannotPay ? engine::Color(1, 0, 0, 1) : engine::Color::white();
        co_await engine::NextFrame{};
    }
}

void SlotImpomation::CreateObject() {
    if (!slotData) return;
    // Works from the price read by the last Impomation: at 100 with a balance of 3 the data
    // becomes 300, while currentPrice and the label stay at 100 until Impomation runs again.
    slotData->price = (currentPrice * Amount(slotData->balance)).ToString();
    slotData->current += 1;
}
