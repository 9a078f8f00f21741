/*
 * Sells one island in stages: GetButton checks the gold, PurchaseDialog opens the popup, and the
 * popup's confirm listener runs the purchase, with Close as the step that commits it. Meanwhile
 * PriceColour repaints the price from the current gold, independently of taps.
 */
#include "ui/WorldIslandCanvas.h"

#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "economy/PublicManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/AnalyticsEvents.h"
#include "ui/IslandPop.h"
#include "ui/UIManager.h"

void WorldIslandCanvas::Start() {
    WorldUICanvas::Start();
    cost = Amount::Parse(price);  // checked when the scene data was read
    if (goldText) goldText->text = BigIntegerManager::GetUnit(cost);
    // Started after cost is parsed, because each pass compares the gold with it.
    StartCoroutine(PriceColour());
}

engine::Routine WorldIslandCanvas::PriceColour() {
    while (true) {
        // While there is no LoadManager the colour is left as it is and tried again on the next
        // pass.
        if (goldText && LoadManager::instance) {
            const bool cannotPay = LoadManager::instance->player.resource.current_Gold < cost;
            goldText->color = cannotPay ? engine::Color(1, 0, 0, 1) : engine::Color::white();
        }
        co_await PublicManager::seconds_Delay;
    }
}

void WorldIslandCanvas::GetButton() {
    // Gold equal to the price is enough: 500 against 500 opens the popup.
    if (!LoadManager::instance || LoadManager::instance->player.resource.current_Gold < cost) return;
    PurchaseDialog();
}

void WorldIslandCanvas::PurchaseDialog() {
    auto* pools = DarazaZorude::Managers::instance;
    IslandPop* pop = pools ? pools->SpwanPopup<IslandPop>(DarazaZorude::Managers::pop_Island) : nullptr;
    if (!pop) return;
    pop->SendText(number);
    if (!pop->enter) return;
    // One action for the four steps: closing the popup clears its listeners, and the engine
    // skips listeners removed during the click, so separate ones after the close would not run.
    const int num = number;
    pop->enter->onClick.Add([this, pop, num] {
        if (purchase) purchase->New_World(num);
        pop->InActive();
        Close();
        if (purchase) purchase->IslandLevelUp(num);
    });
}

void WorldIslandCanvas::Close() {
    const std::size_t row = static_cast<std::size_t>(number);
    AnalyticsEvents::Log("Island_Level", {{CSVReader::balance.Text(row, "NAME"), "1"}});
    if (LoadManager::instance) LoadManager::instance->mapData.island.Add();
    // Only one branch runs, so the payment is not made twice. The routine needs an active
    // UIManager to run on; otherwise the gold is taken directly.
    if (UIManager::instance && UIManager::instance->isActiveAndEnabled())
        UIManager::instance->StartCoroutine(UIManager::instance->Consume_Resource(cost));
    else if (LoadManager::instance)
        LoadManager::instance->player.resource.Subtract_Gold(cost);

    if (leave) leave->Kill();
    leave = engine::Sequence::Create();
    leave->SetLink(gameObject->LifeToken());
    leave->Append(engine::DOScale(transform(), 1.2f, 0.25f));
    leave->Append(engine::DOScale(transform(), 0.0f, 0.25f));
    // Comes after both scalings, about 0.5 s in; any earlier and the sign would vanish before it
    // had shrunk.
    leave->AppendCallback([this] { gameObject->SetActive(false); });
}
