#pragma once
// A plain object that a reference pool can hand out again: `active` says whether it is in use.
#include "framework/Manager/IPool.h"

namespace ZOLVEK::Manager {

class ReferenceBase : public IPool {
public:
    void Wake() override { active = true; }
    void Recycle() override { active = false; }

    bool active = false;
};

}  // namespace ZOLVEK::Manager
