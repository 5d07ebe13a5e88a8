/*
 * Fills the global type registry with the engine's components. The particle effect and the world
 * text label are described field by field here; the others are left to the registration function
 * of their own area. A component added to such an area belongs in that function, and this one
 * needs a new call only for a new area.
 */
#include "platform/PlatformTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/camera/CameraTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/paint/PaintTypes.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/text/WorldTextLabel.h"
#include "platform/ui/UiCanvasTypes.h"

void RegisterPlatformTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    // Pairs each value with its text name; a value added to the enum needs a pair here to have
    // one.
    bt::EnumInfo<bt::ParticleSpace>::Register("ParticleSpace",
                                              {{"Local", bt::ParticleSpace::Local}, {"World", bt::ParticleSpace::World}});
    // The string is the field's key and the pointer finds the member: renaming the member in C++
    // alone leaves the key as it was, while changing the string changes the key.
    types.Add<bt::ParticleEffect>()
        .Field("duration", &bt::ParticleEffect::duration)
        .Field("loop", &bt::ParticleEffect::loop)
        .Field("playOnAwake", &bt::ParticleEffect::playOnAwake)
        .Field("burstCount", &bt::ParticleEffect::burstCount)
        .Field("rate", &bt::ParticleEffect::rate)
        .Field("maxParticles", &bt::ParticleEffect::maxParticles)
        .Field("lifetime", &bt::ParticleEffect::lifetime)
        .Field("startSpeed", &bt::ParticleEffect::startSpeed)
        .Field("direction", &bt::ParticleEffect::direction)
        .Field("spread", &bt::ParticleEffect::spread)
        .Field("radius", &bt::ParticleEffect::radius)
        .Field("gravity", &bt::ParticleEffect::gravity)
        .Field("drag", &bt::ParticleEffect::drag)
        .Field("startSize", &bt::ParticleEffect::startSize)
        .Field("endSize", &bt::ParticleEffect::endSize)
        .Field("proportions", &bt::ParticleEffect::proportions)
        .Field("spin", &bt::ParticleEffect::spin)
        .Field("colors", &bt::ParticleEffect::colors)
        .Field("fadeOut", &bt::ParticleEffect::fadeOut)
        .Field("shape", &bt::ParticleEffect::shape)
        .Field("space", &bt::ParticleEffect::space);
    types.Add<bt::WorldTextLabel>()
        .Field("text", &bt::WorldTextLabel::text)
        .Field("fontSize", &bt::WorldTextLabel::fontSize)
        .Field("color", &bt::WorldTextLabel::color)
        .Field("faceCamera", &bt::WorldTextLabel::faceCamera);
    // `types` serves only the entries above; these calls take no argument and are not passed it.
    RegisterNavTypes();
    RegisterCameraTypes();
    RegisterAnimTypes();
    RegisterPaintTypes();
    RegisterPhysicsTypes();
    RegisterPhysics2DTypes();
    RegisterRenderTypes();
    RegisterUiCanvasTypes();
}
