/*
 * Pays a coin's value into the money manager, either when its jump onto the worker lands or at
 * once when there is no worker. Both paths end in PayOut.
 */
#include "gameplay/pieces/Dollar.h"

#include <string>

#include "framework/Extend.h"
#include "framework/Manager/MoneyManager.h"
#include "framework/VibratorManager.h"
#include "platform/audio/Audio.h"
#include "gameplay/player/Player.h"
#include "platform/haptics/IHaptics.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

void Dollar::SpecialDeal(const Action& callback) {
    Player* worker = Player::Active();
    if (!worker) {
        // Nobody to jump to: the money is still the player's.
        std::string text = "Dollar on \"";
        Extend::Warn(text.append(GetGameObject().Path()).append("\": no worker to jump to; paid at once"));
        PayOut(callback);
        return;
    }
    // With the worker as parent, the jump's local target of zero stays on the worker even while it
    // walks.
    Extend::SetParent(&GetGameObject(), &worker->GetGameObject(), false);
    // A handle, so that a coin destroyed during the jump is skipped at landing.
    const bt::Handle<Dollar> self = this;
    bt::Tween::LocalJump(GetTransform(), bt::Vector3::Zero(), 3.0f, 1, 0.3f)
        .SetEase(bt::Ease::OutSine)
        .OnComplete([self, callback] {
            if (Dollar* coin = self.Get()) coin->PayOut(callback);
        });
}

void Dollar::PayOut(const Action& callback) {
    VibratorManager::Trigger(bt::HapticKind::Light);
    bt::Audio::Play("Coin");
    ZOLVEK::Manager::MoneyManager::Instance()->Gain(value);
    // Last, because the callback may recycle the coin.
    if (callback) callback(this);
}
