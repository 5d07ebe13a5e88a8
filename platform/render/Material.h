#pragma once
// A surface look, loaded by asset path ("Materials/Sand" is assets/Materials/Sand.json) and shared
// by every renderer that shows it. A texture is a picture (its PNG rasterised at build time), laid
// over the mesh by its texture coordinates, moved by `textureOffset` and wrapping around.
#include <memory>
#include <string>

#include "platform/assets/DataAssetLoader.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Picture.h"

namespace bt {

struct Material {
    // The asset path it was loaded from; empty for one made in code.
    std::string path;
    Color color = Color::White();
    // A picture asset path; empty for a plain colour.
    std::string texture;
    Vector2 textureOffset;
    // The loaded texture; nullptr without one or when it is missing (reported when loaded).
    std::shared_ptr<const Picture> picture;
};

using MaterialRef = std::shared_ptr<const Material>;

// A material file holds the record's fields: {"color": "#D9C08C", "texture": "Pictures/Road"}.
template <>
struct DataAssetLoader<Material> {
    static MaterialRef Load(const Template& file, FieldReader& reader);
};

}  // namespace bt
