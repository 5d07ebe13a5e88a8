#pragma once
// Which mesh an object shows. `mesh` is the shared asset a template names; whoever changes the
// object's shape asks for GetMesh(), the object's own copy, made from the shared mesh on first use,
// which from then on is what the object shows.
#include <memory>
#include <utility>

#include "platform/core/Component.h"
#include "platform/geometry/Mesh.h"

namespace bt {

class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> mesh;

    // What the object shows: its own mesh once it has one, else the shared asset; nullptr for none.
    const Mesh* SharedMesh() const { return own ? own.get() : mesh.get(); }
    // The object's own mesh, copied from the shared one (or empty) the first time.
    const std::shared_ptr<Mesh>& GetMesh();
    // Makes `value` the object's own mesh.
    void SetMesh(Mesh value) { own = std::make_shared<Mesh>(std::move(value)); }

private:
    std::shared_ptr<Mesh> own;
};

}  // namespace bt
