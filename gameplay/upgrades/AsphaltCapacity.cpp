/*
 * Computes the tank's size and the next level's price with saturating arithmetic: level 3 gives 80
 * units and a price of 900.
 */
#include "gameplay/upgrades/AsphaltCapacity.h"

#include "platform/core/TypeName.h"
#include "platform/math/Saturating.h"

AsphaltCapacity::AsphaltCapacity() { Load(bt::ShortTypeName<AsphaltCapacity>()); }

float AsphaltCapacity::CalculateValue() { return static_cast<float>(bt::Saturating::Add(bt::Saturating::Mul(level, 10), 50)); }

int AsphaltCapacity::CalculateCost() { return bt::Saturating::Mul(level, 300); }
