#pragma once
// Puts the haptics button in the type registry; safe to call again.
void RegisterHapticsUiTypes();
