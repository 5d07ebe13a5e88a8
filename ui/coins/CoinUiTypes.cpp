/*
 * Registers the coin package's types first, then adds CoinPanel to the global registry.
 */
#include "ui/coins/CoinUiTypes.h"

#include "packages/coin_tween/CoinTweenTypes.h"
#include "platform/assets/TypeRegistry.h"
#include "ui/coins/CoinPanel.h"

void RegisterCoinUiTypes() {
    RegisterCoinTweenTypes();
    bt::TypeRegistry::Global().Add<CoinPanel>();
}
