/*
 * Runs the money display, the first-play hint and the naming of roads. Awake hooks the panel to
 * the money counter, the game states and the naming prompt, and from then on it reacts to their
 * callbacks. A road passes from the prompt through ActiveRoadNameSpace to ConfirmRoadName, which
 * names it and calls ActiveRoadNameSpace again to close the form. The static roadNamespaceActive
 * is read by the prompt and by the delayed opening, so it has to be set before that opening is
 * scheduled.
 */
#include "ui/panels/MainPanel.h"

#include <string>

#include "framework/DeviceInfo.h"
#include "framework/Manager/GameManager.h"
#include "framework/Manager/MoneyManager.h"
#include "framework/Manager/SpecialActionManager.h"
#include "framework/PlayerPrefsHelp.h"
#include "framework/TimeHelp.h"
#include "gameplay/player/Player.h"
#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/panels/CoinFlight.h"
#include "ui/panels/PanelStates.h"
#include "world/roads/RoadNamePrompt.h"

namespace ZOLVEK::UIFramework {

namespace {

constexpr float FormScaleSeconds = 0.3f;
constexpr float DollarPunchSeconds = 0.2f;
constexpr float RewardFlightSeconds = 1.0f;
// The curve of the reward's coins: a little to either side, always dipping first.
constexpr int RewardCurveType = 1;
// Framework seconds before the form pops up after the confetti.
constexpr float FormOpenDelay = 1.0f;

void LetWorkerMove(bool enable) {
    if (Player* worker = Player::Active()) worker->ActiveMove(enable);
}

}  // namespace

void MainPanel::Awake() {
    UIComponent::Awake();
    roadNamespaceActive = true;
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        // The flag is static and outlives a panel, so a statics reset puts it back to its starting
        // value, and the next Awake registers the hook again.
        bt::Statics::OnReset([] {
            roadNamespaceActive = true;
            resetRegistered = false;
        });
    }
    ZOLVEK::Manager::MoneyManager::Instance()->RegistOnMoneyChangeAction(
        ZOLVEK::Manager::StoredCounter::Listener::Keyed(this, [this](int money) { SetDollarText(money); }));
    RegistStatePanel(ZOLVEK::Manager::GameState::Complete, this, [this] { Hide(); });
    RegistStatePanel(ZOLVEK::Manager::GameState::Playing, this, [this] { Show(); });
    ShowTapToStart(!PlayerPrefsHelp::Exist(firstKey()));
    if (bt::Button* confirm = RoadNameBtn.Get())
        confirm->AddClickListener([this] { ConfirmRoadName(); }, this);
    // Enter on a keyboard (the phone's soft keyboard included) confirms as the button does.
    if (bt::InputField* input = RoadNameInput.Get())
        input->AddSubmitListener([this](const std::string&) { ConfirmRoadName(); }, this);
    // Scale 0 is the closed form; opening and closing tween this scale and leave the object's
    // active state alone.
    if (bt::RectLayout* form = RoadNamespace.Get()) form->GetTransform().SetLocalScale(bt::Vector3::Zero());
    if (bt::GameObject* object = sceneObject.Get())
        RoadNamePrompt::Current().Attach(
            *object, [this](Road& paved) { ActiveRoadNameSpace(true, &paved); },
            [] { return roadNamespaceActive; });
    // Just the shrink follows, so steps meant for all devices belong above this return.
    if (DeviceInfo::CurrentDevice() != DeviceInfo::DeviceType::Ads) return;
    if (bt::Image* money = DollarBg.Get()) money->GetTransform().SetLocalScale(bt::Vector3::One() * 0.7f);
}

void MainPanel::ShowTapToStart(bool active) {
    if (bt::TextLabel* hint = TapText.Get()) hint->GetGameObject().SetActive(active);
    if (!active) return;
    if (bt::TextAnimationPlayer* player = TapTextAnimatorPlayer.Get()) player->ShowText("<incr>拖动移动</incr>");
}

void MainPanel::SetDollarText(int count) {
    if (bt::TextLabel* label = Count.Get()) label->SetText(std::to_string(count));
    // A punch cut short can leave the icon off its rest size. Going back to scale one before the
    // next punch keeps quick gains from adding up.
    dollorTween.Kill();
    bt::RectLayout* icon = Dollar.Get();
    if (!icon) return;
    bt::Transform& transform = icon->GetTransform();
    transform.SetLocalScale(bt::Vector3::One());
    dollorTween = bt::Tween::PunchScale(transform, bt::Vector3::One() * 0.2f, DollarPunchSeconds, 10, 1.0f);
}

void MainPanel::Reward(int value, bt::Vector2 originTrans) {
    // The amount is copied into the callback, since the coins may land after Reward has returned.
    const auto pay = [value] { ZOLVEK::Manager::MoneyManager::Instance()->Gain(value); };
    bt::RectLayout* icon = Dollar.Get();
    if (!icon) {
        // Nothing to fly to; the reward is still the player's.
        pay();
        return;
    }
    CoinFlight::Current().Launch(originTrans, icon->GetTransform(), value, RewardCurveType, pay,
                                 RewardFlightSeconds);
}

void MainPanel::ActiveRoadNameSpace(bool active, Road* toName) {
    // This runs before road is reassigned below, while the road being closed is still known. A
    // missing label counts as unnamed, like an empty one.
    if (Road* named = road.Get(); !active && named) {
        const bt::WorldTextLabel* label = named->nameLabel.Get();
        if (!label || label->text.empty()) named->ShowRoadName(named->GetGameObject().Name());
    }
    roadNamespaceActive = active;
    if (auto* actions = ZOLVEK::Manager::SpecialActionManager::Existing()) actions->keyBoardUse = active;
    // The field is cleared on opening and closing alike, so a caller that needs the typed text
    // must read it first, as ConfirmRoadName does.
    if (bt::InputField* input = RoadNameInput.Get()) input->SetText("");
    road = toName;
    if (active) {
        OpenRoadNameSpace();
        return;
    }
    if (bt::RectLayout* form = RoadNamespace.Get())
        bt::Tween::Scale(form->GetTransform(), 0.0f, FormScaleSeconds).SetEase(bt::Ease::InBack);
}

void MainPanel::ConfirmRoadName() {
    // Typing nothing for an object called Road3 names the road Road3; with no road set, confirming
    // just closes the form.
    if (Road* named = road.Get()) {
        const bt::InputField* input = RoadNameInput.Get();
        std::string name = input ? input->Text() : std::string();
        if (name.empty()) name = named->GetGameObject().Name();
        named->ShowRoadName(name);
    }
    ActiveRoadNameSpace(false, nullptr);
}

void MainPanel::OpenRoadNameSpace() {
    if (bt::ParticleEffect* confetti = ConfettiBlastRainbow.Get()) confetti->Play();
    // The worker is held from here through the 1 s delay and the 0.3 s pop-up. Both ways out of
    // the delayed step release it: the early return and the tween's completion.
    LetWorkerMove(false);
    TimeHelp::Delay(
        nullptr,
        [this] {
            bt::RectLayout* form = RoadNamespace.Get();
            // Closed while it waited: it stays closed, and the worker must not stay frozen.
            if (!form || !roadNamespaceActive) {
                LetWorkerMove(true);
                return;
            }
            bt::Tween::Scale(form->GetTransform(), 1.0f, FormScaleSeconds)
                .SetEase(bt::Ease::OutBack)
                .OnComplete([] { LetWorkerMove(true); });
        },
        FormOpenDelay);
}

}  // namespace ZOLVEK::UIFramework
