#pragma once
// Registers the container components and their layouts with the type registry; safe to call again.
void RegisterContainerTypes();
