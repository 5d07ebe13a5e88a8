#pragma once
// The five panels, the upgrade button and their control fields in the game's catalogue, with the
// haptics button their templates use, and the upgrades' way to the upgrade panel; safe to call
// again. Needs RegisterUiFrameworkTypes() first, for UIComponent and the window enums.
void RegisterPanelTypes();
