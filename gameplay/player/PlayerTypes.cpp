#include "gameplay/player/PlayerTypes.h"

#include "gameplay/player/Player.h"
#include "platform/assets/TypeRegistry.h"

void RegisterPlayerTypes() { bt::TypeRegistry::Global().Add<Player>(); }
