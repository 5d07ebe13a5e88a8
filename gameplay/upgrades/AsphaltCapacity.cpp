#include "gameplay/upgrades/AsphaltCapacity.h"

#include "platform/core/TypeName.h"

AsphaltCapacity::AsphaltCapacity() { Load(bt::ShortTypeName<AsphaltCapacity>()); }

float AsphaltCapacity::CalculateValue() { return static_cast<float>(level * 10 + 50); }

int AsphaltCapacity::CalculateCost() { return level * 300; }
