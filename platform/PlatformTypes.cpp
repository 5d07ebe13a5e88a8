#include "platform/PlatformTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/camera/CameraTypes.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiCanvasTypes.h"

void RegisterPlatformTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<bt::ParticleEffect>()
        .Field("duration", &bt::ParticleEffect::duration)
        .Field("loop", &bt::ParticleEffect::loop)
        .Field("playOnAwake", &bt::ParticleEffect::playOnAwake);
    RegisterCameraTypes();
    RegisterAnimTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiCanvasTypes();
}
