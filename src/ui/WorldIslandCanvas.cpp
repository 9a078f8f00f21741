#include "ui/WorldIslandCanvas.h"

#include "economy/BigIntegerManager.h"
#include "economy/LoadManager.h"
#include "economy/PublicManager.h"
#include "engine/ui/Text.h"

void WorldIslandCanvas::Start() {
    WorldUICanvas::Start();
    cost = Amount::Parse(price);  // checked when the scene data was read
    if (goldText) goldText->text = BigIntegerManager::GetUnit(cost);
    StartCoroutine(PriceColour());
}

engine::Routine WorldIslandCanvas::PriceColour() {
    while (true) {
        if (goldText && LoadManager::instance) {
            const bool cannotPay = LoadManager::instance->player.resource.current_Gold < cost;
            goldText->color = cannotPay ? engine::Color(1, 0, 0, 1) : engine::Color::white();
        }
        co_await PublicManager::seconds_Delay;
    }
}
