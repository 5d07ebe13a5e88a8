#pragma once
// The five panels and their control fields in the game's catalogue; safe to call again. Needs
// RegisterUiFrameworkTypes() first, for UIComponent and the window enums.
void RegisterPanelTypes();
