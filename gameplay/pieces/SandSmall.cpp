/*
 * Wakes with physics off; SpecialDeal does nothing and skips its callback.
 */
#include "gameplay/pieces/SandSmall.h"

void SandSmall::Wake() { DisablePhysics(); }

void SandSmall::SpecialDeal(const Action&) {}
