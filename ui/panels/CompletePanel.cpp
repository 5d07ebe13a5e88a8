#include "ui/panels/CompletePanel.h"

namespace ZOLVEK::UIFramework {

void CompletePanel::Awake() {
    UIComponent::Awake();
    Hide();
}

}  // namespace ZOLVEK::UIFramework
