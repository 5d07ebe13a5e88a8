#pragma once
// A dig area's mound is made of several lumps in its template; digging works on one mesh.
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

// Combines the meshes shown by the filters of the area's active descendants into one, which becomes
// the mesh of the area's own filter and of its mesh collider; the children are deactivated and a
// mesh renderer with `material` is added to the area. The area's own filter must be there and is
// left out of the combination. Each lump keeps its place as seen from the area.
void MergeMeshes(bt::GameObject& area, const bt::MaterialRef& material);
