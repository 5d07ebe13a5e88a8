#include "platform/ui/Button.h"

namespace bt {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace bt
