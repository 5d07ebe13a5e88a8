#include "ui/panels/UpgradePanel.h"

#include <cstddef>
#include <utility>

#include "framework/Manager/MoneyManager.h"
#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "framework/Extend.h"
#include "platform/ui/UiTweens.h"
#include "ui/panels/UpgradeButton.h"
#include "world/locks/UpgradePanelLink.h"

namespace ZOLVEK::UIFramework {

UpgradePanel::~UpgradePanel() = default;

void UpgradePanel::Awake() {
    UIComponent::Awake();
    active = false;
    bt::Statics::OnReset([] { active = false; });
    UIComponent::Hide();
    // Not by index: a refresh may spend money, and so register nothing but run the list again.
    Manager::MoneyManager::Instance()->RegistOnMoneyChangeAction(
        Manager::StoredCounter::Listener::Keyed(this, [this](int) {
            const std::vector<std::function<void()>> refreshes = onUpdatePanel;
            for (const auto& refresh : refreshes) refresh();
        }));
    if (bt::RectLayout* root = Rect.Get()) root->SetAnchoredPosition({OffScreenRight(), 0.0f});
    // The repair shop, in world/, shows the panel through this link.
    if (bt::GameObject* object = sceneObject.Get()) UpgradePanelLink::Current().Attach(*object, [this] { Show(); });
}

void UpgradePanel::RegistUpgradeButton(UpgradeBase& abilityBase) {
    bt::RectLayout* root = ButtonRoot.Get();
    if (!root) {
        Extend::Error("UpgradePanel: no \"Buttons\" to put the " + abilityBase.Key() + " button under");
        return;
    }
    auto button = std::make_shared<UpgradeButton>(root->GetTransform(), abilityBase);
    if (bt::GameObject* object = button->sceneObject.Get())
        if (bt::RectLayout* rect = object->GetComponent<bt::RectLayout>()) MatchableList.emplace_back(rect);
    buttons.push_back(std::move(button));
    ArrangeButtons();
}

void UpgradePanel::RegistOnUpdatePanelAction(std::function<void()> onUpdate) {
    if (!onUpdate) return;
    onUpdate();
    onUpdatePanel.push_back(std::move(onUpdate));
}

void UpgradePanel::ArrangeButtons() {
    const float first = -0.5f * ButtonSpacing * static_cast<float>(buttons.size() - 1);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        bt::GameObject* object = buttons[i]->sceneObject.Get();
        bt::RectLayout* rect = object ? object->GetComponent<bt::RectLayout>() : nullptr;
        if (rect) rect->SetAnchoredPosition({first + ButtonSpacing * static_cast<float>(i), 0.0f});
    }
}

void UpgradePanel::Show() {
    UIComponent::Show();
    active = true;
    StopSliding();
    if (bt::RectLayout* root = Rect.Get())
        slide = bt::Tween::LocalMoveX(root->GetTransform(), 0.0f, 1.0f).SetEase(bt::Ease::OutBack);
    if (bt::CanvasGroup* buttons = BtnsCanvasGroup.Get()) fade = bt::Tween::Fade(*buttons, 1.0f, 1.0f);
}

void UpgradePanel::Hide() {
    active = false;
    StopSliding();
    if (bt::RectLayout* root = Rect.Get())
        slide = bt::Tween::LocalMoveX(root->GetTransform(), OffScreenRight(), 1.0f)
                    .SetEase(bt::Ease::OutBack)
                    .OnComplete([this] { UIComponent::Hide(); });
    else
        UIComponent::Hide();
    if (bt::CanvasGroup* buttons = BtnsCanvasGroup.Get()) fade = bt::Tween::Fade(*buttons, 0.0f, 1.0f);
}

float UpgradePanel::OffScreenRight() const {
    // The canvas width, not the screen's pixel width: on a screen narrower than the reference
    // resolution a canvas unit is less than a pixel, and the pixel width would leave the panel
    // partly in view.
    const bt::RectLayout* root = Rect.Get();
    return root ? root->ParentRect().width : 0.0f;
}

void UpgradePanel::StopSliding() {
    slide.Kill();
    fade.Kill();
}

}  // namespace ZOLVEK::UIFramework
