#pragma once
// Registers the container components and their records with the type registry; safe to call again.
void RegisterContainerTypes();
