/*
 * Shows the reward of a finished level and pays it out on a claim. Awake wires the button, hides
 * the panel and registers Show for the Complete state. Show computes the reward and unlocks the
 * button; Claim pays that stored amount, through the main panel if there is one, then schedules
 * the hiding and the next level.
 */
#include "ui/panels/CompletePanel.h"

#include <string>

#include "framework/Manager/LevelManager.h"
#include "framework/Manager/MoneyManager.h"
#include "framework/TimeHelp.h"
#include "platform/audio/Audio.h"
#include "platform/math/Saturating.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/MainPanel.h"
#include "ui/panels/PanelStates.h"

namespace ZOLVEK::UIFramework {

namespace {
// Framework seconds from the claim until the next level: the coins land and the bills settle.
constexpr float NextLevelDelay = 3.0f;
}  // namespace

void CompletePanel::Awake() {
    UIComponent::Awake();
    if (bt::Button* claim = CompleteBtn.Get()) claim->AddClickListener([this] { Claim(); }, this);
    Hide();
    RegistStatePanel(Manager::GameState::Complete, this, [this] { Show(); });
}

void CompletePanel::Show() {
    UIComponent::Show();
    if (bt::TextAnimationPlayer* player = CompleteTxtAnimatorPlayer.Get()) player->ShowText("<bounce>CLAIM</bounce>");
    // Level() 0 gives 0 * 5000 + 5000 = 5000, and 3 gives 20000. The saturating steps hold a huge
    // level at the limit of int, where plain arithmetic would overflow.
    reward = bt::Saturating::Add(bt::Saturating::Mul(Manager::LevelManager::Instance()->Level(), 5000), 5000);
    if (bt::TextLabel* count = Count.Get()) count->SetText(std::to_string(reward));
    if (bt::Button* claim = CompleteBtn.Get()) claim->interactable = true;
    bt::Audio::Play("Reward");
}

void CompletePanel::Claim() {
    // One claim per showing: a second tap would pay again and skip a level.
    if (bt::Button* claim = CompleteBtn.Get()) claim->interactable = false;
    if (bt::ParticleEffect* fountain = dollarbillFountain.Get()) fountain->Play();
    const bt::RectLayout* start = FlyRect.Get();
    // Without a FlyRect the coins start from the anchored position (0, 0).
    const bt::Vector2 from = start ? start->AnchoredPosition() : bt::Vector2{};
    if (MainPanel* main = Manager::UIManager::Instance()->Get<MainPanel>())
        main->Reward(reward, from);
    else
        Manager::MoneyManager::Instance()->Gain(reward);
    TimeHelp::Delay(
        nullptr,
        [this] {
            Hide();
            Manager::LevelManager::Instance()->NextLevel();
        },
        NextLevelDelay);
}

}  // namespace ZOLVEK::UIFramework
