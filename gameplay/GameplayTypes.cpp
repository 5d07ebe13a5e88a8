#include "gameplay/GameplayTypes.h"

#include "gameplay/containers/ContainerTypes.h"
#include "gameplay/pieces/PieceTypes.h"
#include "gameplay/player/PlayerTypes.h"

void RegisterGameplayTypes() {
    // Pieces first: the containers' records name piece types.
    RegisterPieceTypes();
    RegisterContainerTypes();
    RegisterPlayerTypes();
}
