#pragma once
// Holds the scene's post-processing volume so that anyone can reach it; its settings live with the
// volume in the scene.
#include "framework/Manager/MonoSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ZOLVEK::Manager {

class EnvironmentManager : public MonoSingleton<EnvironmentManager> {
public:
    bt::Handle<bt::GameObject> volume;
};

}  // namespace ZOLVEK::Manager
