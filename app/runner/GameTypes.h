#pragma once
// Every type of the game, registered once before any template is read.
void RegisterGameTypes();
