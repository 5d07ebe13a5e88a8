#pragma once
// What draws an object with a material. The material is shared: swapping it is how a look changes.
// An animation that changes one renderer's look (a texture offset) edits that renderer's own copy.
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace bt {

class Renderer : public Component {
public:
    MaterialRef material;

    void SetMaterial(MaterialRef value) { material = std::move(value); }
    const Material* GetMaterial() const { return material.get(); }
    // This renderer's own material, copied from the shared one on first use (a plain white one
    // without); later swaps replace it again.
    Material& OwnMaterial() {
        if (!own || own != material) {
            own = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
            material = own;
        }
        return *own;
    }

private:
    std::shared_ptr<Material> own;
};

}  // namespace bt
