#pragma once
// WinEnum and WinType with their remarks, and UIComponent, in the game's catalogue.
void RegisterUiFrameworkTypes();
