#pragma once
// Registers the pieces, their factory and StackObjectType with the type registry; safe to call again.
void RegisterPieceTypes();
