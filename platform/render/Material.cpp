#include "platform/render/Material.h"

#include "platform/assets/FieldCodec.h"

namespace bt {

MaterialRef DataAssetLoader<Material>::Load(const Template& file, FieldReader& reader) {
    auto material = std::make_shared<Material>();
    if (!ReadRecord(typeid(Material), file.root, material.get(), reader)) return nullptr;
    material->path = file.assetPath;
    return material;
}

}  // namespace bt
