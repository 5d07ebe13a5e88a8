#pragma once
// Puts the world labels and the hand pointer in the type registry; safe to call again.
void RegisterLabelTypes();
