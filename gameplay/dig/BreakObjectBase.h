#pragma once
// A dig area: a mound whose mesh sinks under the digging machine and throws out a piece of its type
// at every (count + 1)-th vertex that sinks below ground. It comes from its generator's pool, grows
// in when the pool hands it out, and is released with its whole pool once it is dug out.
#include "framework/Manager/IPool.h"
#include "gameplay/dig/MeshDeformer.h"
#include "gameplay/pieces/StackObjectType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

class BreakObjectBase : public bt::Component, public IPool {
public:
    // Pieces are thrown out this far above the vertex that sank.
    static constexpr float ThrowHeight = 2.0f;
    static constexpr float GrowSeconds = 0.3f;

    StackObjectType breakInstantiateType = StackObjectType::SandBig;
    // Handed to the deformer: strength (less its hardness) and speed of every push.
    float breakStrength = 0.0f;
    float breakSpeed = 0.0f;
    // The local scale at creation, which the area grows back to.
    bt::Vector3 oriScale = bt::Vector3::One();
    // An effect object of the level data; nothing here uses it.
    bt::Handle<bt::GameObject> fx;
    // On the same object, found at creation.
    bt::Handle<MeshDeformer> deformer;

    // A piece of breakInstantiateType, ThrowHeight above position; it throws itself as it wakes.
    void CreateBreakObject(bt::Vector3 position);
    // Grows in from nothing to oriScale.
    void Wake() override;
    void Recycle() override {}

protected:
    // The base step of creation: oriScale and deformer.
    void OnCreated() override;
    // The creation of a rock area: its meshes merged into one shown with `material`, the base step,
    // then the deformer set up on the merged mesh.
    void CreateRockArea(const bt::MaterialRef& material);
};
