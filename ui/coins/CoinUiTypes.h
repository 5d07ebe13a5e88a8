#pragma once
// Puts the coin layer's components (the package's and the game's CoinPanel) in the type registry;
// safe to call again.
void RegisterCoinUiTypes();
