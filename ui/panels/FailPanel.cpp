#include "ui/panels/FailPanel.h"

namespace ZOLVEK::UIFramework {

void FailPanel::Awake() {
    UIComponent::Awake();
    if (bt::Button* button = FailBtn.Get()) button->AddClickListener([this] { Hide(); }, this);
    Hide();
}

}  // namespace ZOLVEK::UIFramework
