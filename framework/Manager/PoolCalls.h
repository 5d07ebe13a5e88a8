#pragma once
// Wake and Recycle reach every IPool component of a pooled object, whichever one it was asked by.
#include "platform/core/GameObject.h"

namespace ZOLVEK::Manager::PoolCalls {

void Wake(bt::GameObject& object);
void Recycle(bt::GameObject& object);

}  // namespace ZOLVEK::Manager::PoolCalls
