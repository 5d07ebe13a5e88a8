#pragma once
// One row of the debug key table: a key and the action it fires.
#include <optional>

#include "framework/Manager/SpecialAction.h"
#include "platform/input/Key.h"

namespace ZOLVEK::Manager {

struct KeyboardActionMap {
    std::optional<bt::Key> key;  // a row without a key maps nothing
    SpecialAction specialAction = SpecialAction::None;
};

}  // namespace ZOLVEK::Manager
