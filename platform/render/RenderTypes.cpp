/*
 * Registers the render components and the material with the type registry, each with the field
 * names templates use and the members they fill. It also adds a check that a renderer's picture is
 * usable, and gives Picture the function that tests raster files. A name string here is part of
 * the template format, so changing one breaks the templates that use it, even when the C++ member
 * keeps its name.
 */
#include "platform/render/RenderTypes.h"

#include <string>

#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/geometry/Primitive.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Picture.h"

void RegisterRenderTypes() {
    using namespace bt;
    // The shape names are registered beside the Primitive type, whose `shape` field holds one of
    // them.
    EnumInfo<PrimitiveShape>::Register("PrimitiveShape", {{"Cube", PrimitiveShape::Cube},
                                                          {"Sphere", PrimitiveShape::Sphere},
                                                          {"Cylinder", PrimitiveShape::Cylinder},
                                                          {"Capsule", PrimitiveShape::Capsule}});
    TypeRegistry::Global()
        .Add<Material>()
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("textureOffset", &Material::textureOffset);
    TypeRegistry::Global()
        .Add<BlobShadow>()
        .Field("radius", &BlobShadow::radius)
        .Field("opacity", &BlobShadow::opacity)
        .Field("fadeHeight", &BlobShadow::fadeHeight);
    TypeRegistry::Global().Add<Primitive>().Field("shape", &Primitive::shape).Field("color", &Primitive::color);
    // The material is registered on Renderer, and both mesh renderers below name Renderer as their
    // base instead of listing the field again.
    TypeRegistry::Global()
        .Add<Renderer>()
        .Field("material", &Renderer::material)
        .Check([](const Renderer& renderer, auto& problems) {
            // The loader checked the SVG; the raster is read only when first drawn.
            std::string problem;
            // A renderer without a material, or a material without a picture, is valid and passes.
            // The problem is filed under the `material` field and names both the material's path
            // and the picture, since the fault lies in the shared material.
            if (renderer.material && renderer.material->picture &&
                !Picture::Check(renderer.material->texture, problem))
                problems.push_back({"material", "\"" + renderer.material->path + "\": picture \"" +
                                                    renderer.material->texture + "\" " + problem});
        });
    // The whole PNG is decoded into a local image that is then dropped: the answer is only whether
    // the file decodes, with the reason in `problem`.
    Picture::SetRasterReader([](const Picture& picture, std::string& problem) {
        PixelImage pixels;
        return ReadPng(picture.rasterFile, pixels, problem);
    });
    TypeRegistry::Global().Add<MeshRenderer>().Base<Renderer>();
    TypeRegistry::Global().Add<MeshFilter>().Field("mesh", &MeshFilter::mesh);
    TypeRegistry::Global()
        .Add<SkinnedMeshRenderer>()
        .Base<Renderer>()
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
    TypeRegistry::Global()
        .Add<LineRenderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("color", &LineRenderer::color)
        .Field("loop", &LineRenderer::loop);
}
