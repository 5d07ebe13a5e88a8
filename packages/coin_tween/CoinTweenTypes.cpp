#include "packages/coin_tween/CoinTweenTypes.h"

#include "packages/coin_tween/CoinTween.h"
#include "packages/coin_tween/CoinTweenPanel.h"
#include "packages/tween_drivers/TweenDriverTypes.h"
#include "platform/assets/TypeRegistry.h"

void RegisterCoinTweenTypes() {
    using namespace Brenik::CoinTween;
    RegisterTweenDriverTypes();
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    // The layer finds its children and coins itself; only the template is data.
    types.Add<CoinTweenPanel>().Field("coinTweenTemplate", &CoinTweenPanel::coinTweenTemplate);
    types.Add<CoinTween>();
}
