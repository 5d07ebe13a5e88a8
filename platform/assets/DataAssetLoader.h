#pragma once
// Assets that are not object trees (materials, meshes) are JSON files too, read once per file and
// shared by every field that names them. A type becomes such an asset by specialising
//   template <> struct DataAssetLoader<Mesh> {
//       static std::shared_ptr<const Mesh> Load(const Template& file, FieldReader& reader);
//   };
// beside its declaration; a field of type std::shared_ptr<const Mesh> then reads an asset path.
// Load reports problems through the reader and returns nullptr when the file is unusable.
namespace bt {

class FieldReader;
struct Template;

template <typename T>
struct DataAssetLoader;

}  // namespace bt
