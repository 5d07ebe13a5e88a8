#include "platform/PlatformTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/camera/Camera.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiCanvasTypes.h"

void RegisterPlatformTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<bt::Camera>()
        .Field("fieldOfView", &bt::Camera::fieldOfView)
        .Field("nearClipPlane", &bt::Camera::nearClipPlane)
        .Field("farClipPlane", &bt::Camera::farClipPlane)
        .Field("orthographic", &bt::Camera::orthographic)
        .Field("orthographicSize", &bt::Camera::orthographicSize)
        .Field("depth", &bt::Camera::depth);
    types.Add<bt::ParticleEffect>()
        .Field("duration", &bt::ParticleEffect::duration)
        .Field("loop", &bt::ParticleEffect::loop)
        .Field("playOnAwake", &bt::ParticleEffect::playOnAwake);
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiCanvasTypes();
}
