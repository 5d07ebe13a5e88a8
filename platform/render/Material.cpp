/*
 * Fills a material from its file's record, then loads the picture its texture field names.
 */
#include "platform/render/Material.h"

#include "platform/assets/FieldCodec.h"

namespace bt {

MaterialRef DataAssetLoader<Material>::Load(const Template& file, FieldReader& reader) {
    auto material = std::make_shared<Material>();
    if (!ReadRecord(typeid(Material), file.root, material.get(), reader)) return nullptr;
    material->path = file.assetPath;
    if (!material->texture.empty()) {
        material->picture = Picture::Load(material->texture, file.file + ": Material.texture");
        // The failure is reported, but the material is still returned, with its colour and a null
        // picture.
        if (!material->picture) reader.Fail("Material.texture: \"" + material->texture + "\" is no usable picture");
    }
    return material;
}

}  // namespace bt
