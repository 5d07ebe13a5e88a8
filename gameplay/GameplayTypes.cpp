#include "gameplay/GameplayTypes.h"

#include "gameplay/containers/ContainerTypes.h"
#include "gameplay/pieces/PieceTypes.h"
#include "gameplay/player/PlayerTypes.h"
#include "gameplay/upgrades/UpgradeTypes.h"

void RegisterGameplayTypes() {
    // Pieces first: the containers' records name piece types.
    RegisterPieceTypes();
    // Upgrades before containers: capacity components make upgrades by name, first match wins.
    RegisterUpgradeTypes();
    RegisterContainerTypes();
    RegisterPlayerTypes();
}
