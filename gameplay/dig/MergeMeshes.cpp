#include "gameplay/dig/MergeMeshes.h"

#include <vector>

#include "framework/Extend.h"
#include "platform/core/Transform.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Depth first, each object's own filters before its children's; inactive objects are left out.
void CollectFilters(bt::GameObject& object, std::vector<bt::MeshFilter*>& out) {
    if (!object.ActiveInHierarchy()) return;
    object.GetComponents(out);
    for (bt::Transform* child : object.GetTransform().Children()) CollectFilters(child->Owner(), out);
}

}  // namespace

void MergeMeshes(bt::GameObject& area, const bt::MaterialRef& material) {
    std::vector<bt::MeshFilter*> filters;
    CollectFilters(area, filters);
    if (filters.empty() || &filters.front()->GetGameObject() != &area) {
        Extend::Error("dig area " + area.Path() +
                      ": no MeshFilter on the area itself; its meshes stay apart");
        return;
    }
    // Relative to the area, not the world: the merged mesh is the area's local shape, and the area
    // is placed, turned and scaled again wherever its generator puts it.
    const bt::Matrix4x4 toArea = area.GetTransform().WorldToLocal();
    std::vector<bt::Mesh::Part> parts;
    parts.reserve(filters.size() - 1);
    for (size_t i = 1; i < filters.size(); ++i)
        if (const bt::Mesh* lump = filters[i]->SharedMesh())
            parts.push_back({lump, toArea * filters[i]->GetTransform().LocalToWorld()});
    bt::Mesh merged = bt::Mesh::Combine(parts);

    for (bt::Transform* child : area.GetTransform().Children()) child->Owner().SetActive(false);
    area.AddComponent<bt::MeshRenderer>().SetMaterial(material);
    if (bt::MeshCollider* collider = area.GetComponent<bt::MeshCollider>()) collider->SetMesh(merged);
    filters.front()->SetMesh(std::move(merged));
}
