#include "platform/PlatformTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/camera/CameraTypes.h"
#include "platform/nav/NavigationGraph.h"
#include "platform/paint/PaintTypes.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/text/WorldTextLabel.h"
#include "platform/ui/UiCanvasTypes.h"

void RegisterPlatformTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<bt::ParticleEffect>()
        .Field("duration", &bt::ParticleEffect::duration)
        .Field("loop", &bt::ParticleEffect::loop)
        .Field("playOnAwake", &bt::ParticleEffect::playOnAwake);
    types.Add<bt::WorldTextLabel>()
        .Field("text", &bt::WorldTextLabel::text)
        .Field("fontSize", &bt::WorldTextLabel::fontSize)
        .Field("color", &bt::WorldTextLabel::color);
    types.Add<bt::NavigationGraph>();
    RegisterCameraTypes();
    RegisterAnimTypes();
    RegisterPaintTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiCanvasTypes();
}
