/*
 * Publishes the CoinTweenPanel on this component's object through a static handle and sends direct
 * ShowCoins calls and CoinFlight rewards to it. OnCreated fills the handle, ShowCoins reads it
 * afresh at each call, and OnDestroying empties it.
 */
#include "ui/coins/CoinPanel.h"

#include <utility>

#include "platform/audio/Audio.h"
#include "platform/core/Statics.h"
#include "platform/log/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/CoinFlight.h"

void CoinPanel::OnCreated() {
    auto* layer = GetGameObject().GetComponent<Brenik::CoinTween::CoinTweenPanel>();
    if (!layer) {
        bt::Log::Error("CoinPanel on " + GetGameObject().Path() + ": no CoinTweenPanel on its object");
        return;
    }
    panel = layer;
    // Each coin of a burst rings as it lands; the mixer's voice limit keeps twenty of them sane.
    layer->onReceivedCoin = [](int) { bt::Audio::Play("Coin"); };
    // The flag is shared by all CoinPanels, so a second layer does not queue a second reset; the
    // reset clears it and the next OnCreated registers anew.
    if (!resetRegistered) {
        resetRegistered = true;
        bt::Statics::OnReset([] {
            panel.Reset();
            resetRegistered = false;
        });
    }
    // The panels' rewards fly through this layer from now on.
    CoinFlight::Current().Attach(GetGameObject(), [](bt::Vector2 anchorPos, bt::Transform& target, int coinAmount,
                                                     int type, std::function<void()> onComplete, float duration) {
        ShowCoins(anchorPos, &target.Owner(), coinAmount, type, std::move(onComplete), duration);
    });
    // The action may run much later, so it holds a handle and checks it instead of keeping a
    // reference.
    const bt::Handle<bt::GameObject> node(GetGameObject());
    ZOLVEK::Manager::UIManager::Instance()->RegistAfterUIIInitAction([node] {
        if (bt::GameObject* object = node.Get())
            object->GetTransform().SetSiblingIndex(
                object->GetTransform().Parent() ? object->GetTransform().Parent()->ChildCount() - 1 : 0);
    });
}

void CoinPanel::OnDestroying() {
    // Only the component whose layer is published clears the handle, so an older layer going away
    // leaves its successor in place.
    if (panel && &panel->GetGameObject() == &GetGameObject()) panel.Reset();
}

void CoinPanel::ShowCoins(bt::Vector2 anchorPos, bt::GameObject* targetTrans, int coinAmount, int type,
                          std::function<void()> onComplete, float duration) {
    if (Brenik::CoinTween::CoinTweenPanel* layer = Panel()) {
        layer->ShowCoins(anchorPos, targetTrans, coinAmount, type, std::move(onComplete), duration);
        return;
    }
    bt::Log::Warning("CoinPanel: no coin layer in the scene; paying without the flight");
    if (onComplete) onComplete();
}
