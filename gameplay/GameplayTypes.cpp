#include "gameplay/GameplayTypes.h"

#include "gameplay/containers/ContainerTypes.h"
#include "gameplay/dig/DigTypes.h"
#include "gameplay/machines/MachineTypes.h"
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
    // After pieces: an area names the piece type it throws out.
    RegisterDigTypes();
    // After containers: pads and machines hold trays.
    RegisterMachineTypes();
}
