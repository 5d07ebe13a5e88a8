#pragma once
// Puts the drivers in the type registry; safe to call again.
void RegisterTweenDriverTypes();
