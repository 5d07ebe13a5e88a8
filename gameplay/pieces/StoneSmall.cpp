/*
 * Wakes with physics off; SpecialDeal does nothing and skips its callback.
 */
#include "gameplay/pieces/StoneSmall.h"

void StoneSmall::Wake() { DisablePhysics(); }

void StoneSmall::SpecialDeal(const Action&) {}
