#pragma once
// What draws an object with a material. The material is shared: swapping it is how a look changes.
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace bt {

class Renderer : public Component {
public:
    MaterialRef material;

    void SetMaterial(MaterialRef value) { material = std::move(value); }
    const Material* GetMaterial() const { return material.get(); }
};

}  // namespace bt
