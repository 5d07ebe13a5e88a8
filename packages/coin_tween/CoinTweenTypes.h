#pragma once
// Puts the coin layer and the coin in the type registry; safe to call again.
void RegisterCoinTweenTypes();
