#pragma once
// Which use of a pooled scene object is the current one. The pools start a new use on every
// hand-out and every return, so a PoolHandle taken in one use reads as absent in all later ones.
#include <cstdint>

#include "platform/core/GameObject.h"

namespace ZOLVEK::Manager::PoolUse {

// 0 for an object no pool has handed out or taken back.
std::uint32_t Current(const bt::GameObject& object);
void Next(const bt::GameObject& object);

}  // namespace ZOLVEK::Manager::PoolUse
