#include "platform/render/RenderTypes.h"

#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Primitive.h"

void RegisterRenderTypes() {
    using namespace bt;
    EnumInfo<PrimitiveShape>::Register("PrimitiveShape", {{"Cube", PrimitiveShape::Cube},
                                                          {"Sphere", PrimitiveShape::Sphere},
                                                          {"Cylinder", PrimitiveShape::Cylinder},
                                                          {"Capsule", PrimitiveShape::Capsule}});
    TypeRegistry::Global()
        .Add<Material>()
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("textureOffset", &Material::textureOffset);
    TypeRegistry::Global().Add<Primitive>().Field("shape", &Primitive::shape).Field("color", &Primitive::color);
}
