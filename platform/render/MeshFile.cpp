// Mesh files: {"generator": "Mound", ...its settings} or explicit {"vertices", "triangles", "normals",
// "colors"}. Every problem is told with the key it concerns; a file with any problem gives no mesh.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Template.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshShapes.h"

namespace bt {

namespace {

using Json = nlohmann::json;

// Runs through all keys instead of stopping at the first unknown one, so one load reports each of
// them. It does not notice missing keys.
bool OnlyKnownKeys(const Json& root, std::initializer_list<std::string_view> known, std::string_view what,
                   FieldReader& reader) {
    bool ok = true;
    for (const auto& [key, value] : root.items()) {
        bool found = false;
        for (std::string_view name : known) found = found || key == name;
        if (found) continue;
        reader.Fail("unknown key \"" + key + "\" of " + std::string(what));
        ok = false;
    }
    return ok;
}

// Leaves `out` as it is when the key is absent.
template <typename M>
bool ReadKey(const Json& root, const std::string& key, M& out, FieldReader& reader) {
    auto it = root.find(key);
    if (it == root.end()) return true;
    // Puts the key in front of whatever the codec reports, so a bad value for the radius is told
    // as "radius: ...".
    PrefixedFieldReader atKey(reader, key + ": ");
    return FieldCodec<M>::Read(*it, out, atKey);
}

// The last step for either generator. Settings that could not be read were already reported, so it
// then returns without a further message; otherwise the text from CheckShape decides, where empty
// means the shape can be made.
template <typename Shape>
std::shared_ptr<const Mesh> Generate(const Shape& shape, bool readAll, FieldReader& reader) {
    if (!readAll) return nullptr;
    if (std::string problem = CheckShape(shape); !problem.empty()) {
        reader.Fail(problem);
        return nullptr;
    }
    return std::make_shared<const Mesh>(MakeMesh(shape));
}

// The root must hold "generator": indexing a const JSON object by a key it lacks is undefined.
// Load tests for the key before coming here.
std::shared_ptr<const Mesh> Generated(const Json& root, FieldReader& reader) {
    const Json& generator = root["generator"];
    // A generator that is not a string becomes an empty name, matches no branch and ends in the
    // message below, where dump() can print a value of any JSON type.
    const std::string name = generator.is_string() ? generator.get<std::string>() : std::string();
    if (name == "Mound") {
        // Starts with the shape's own defaults, which stay for the keys the file leaves out.
        MoundShape shape;
        bool ok =
            OnlyKnownKeys(root, {"generator", "radius", "height", "rings", "segments", "roughness", "seed"},
                          "a Mound mesh", reader);
        // The read stands left of && so that it runs even when `ok` is already false. The other
        // way round, the first problem would hide those of the later keys.
        ok = ReadKey(root, "radius", shape.radius, reader) && ok;
        ok = ReadKey(root, "height", shape.height, reader) && ok;
        ok = ReadKey(root, "rings", shape.rings, reader) && ok;
        ok = ReadKey(root, "segments", shape.segments, reader) && ok;
        ok = ReadKey(root, "roughness", shape.roughness, reader) && ok;
        ok = ReadKey(root, "seed", shape.seed, reader) && ok;
        return Generate(shape, ok, reader);
    }
    if (name == "Plane") {
        PlaneShape shape;
        bool ok = OnlyKnownKeys(root, {"generator", "size", "cells"}, "a Plane mesh", reader);
        ok = ReadKey(root, "size", shape.size, reader) && ok;
        ok = ReadKey(root, "cells", shape.cells, reader) && ok;
        return Generate(shape, ok, reader);
    }
    reader.Fail("generator: unknown generator " + generator.dump() + " (known: \"Mound\", \"Plane\")");
    return nullptr;
}

// Normals and colours are one per vertex or left out.
template <typename M>
bool OnePerVertex(const std::vector<M>& values, size_t vertexCount, std::string_view key,
                  FieldReader& reader) {
    // With 4 vertices, 0 or 4 values pass and 3 are reported.
    if (values.empty() || values.size() == vertexCount) return true;
    reader.Fail(std::string(key) + ": " + std::to_string(values.size()) + " given for " +
                std::to_string(vertexCount) + " vertices");
    return false;
}

// Reports only the first bad index, so a list that is wrong throughout gives one message and not
// one per entry. An empty list passes.
bool TrianglesFit(const std::vector<int>& triangles, size_t vertexCount, FieldReader& reader) {
    // Seven indices, for example, are two triangles and one index left over.
    if (triangles.size() % 3 != 0) {
        reader.Fail("triangles: " + std::to_string(triangles.size()) + " indices, not three per triangle");
        return false;
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        // Indices count from zero: with 4 vertices, 0 to 3 are accepted and 4 is refused.
        if (triangles[i] >= 0 && static_cast<size_t>(triangles[i]) < vertexCount) continue;
        reader.Fail("triangles: index " + std::to_string(triangles[i]) + " at position " + std::to_string(i) +
                    " names no vertex (there are " + std::to_string(vertexCount) + ")");
        return false;
    }
    return true;
}

// Works in stages: keys and values first, then the size limit, then how the arrays fit each other.
// Each stage reports what it finds and ends the load before the next one, and the mesh is made
// only after the last.
std::shared_ptr<const Mesh> Explicit(const Json& root, FieldReader& reader) {
    bool ok = OnlyKnownKeys(root, {"vertices", "triangles", "normals", "colors"}, "a mesh", reader);
    // ReadKey takes an absent key as success, so the two that a mesh cannot do without are looked
    // for here.
    for (const char* required : {"vertices", "triangles"})
        if (!root.contains(required)) {
            reader.Fail("missing key \"" + std::string(required) + "\" (or a \"generator\")");
            ok = false;
        }
    std::vector<Vector3> vertices, normals;
    std::vector<int> triangles;
    std::vector<Color> colors;
    ok = ReadKey(root, "vertices", vertices, reader) && ok;
    ok = ReadKey(root, "triangles", triangles, reader) && ok;
    ok = ReadKey(root, "normals", normals, reader) && ok;
    ok = ReadKey(root, "colors", colors, reader) && ok;
    // The checks below compare the arrays with each other; after a failed read they would report
    // mismatches that merely follow from it.
    if (!ok) return nullptr;
    if (vertices.size() > static_cast<size_t>(MaxMeshVertices)) {
        reader.Fail("vertices: " + std::to_string(vertices.size()) + " vertices, more than the " +
                    std::to_string(MaxMeshVertices) + " a mesh may have");
        return nullptr;
    }
    // Every one is checked, so one report names all that is wrong.
    bool fits = TrianglesFit(triangles, vertices.size(), reader);
    fits = OnePerVertex(normals, vertices.size(), "normals", reader) && fits;
    fits = OnePerVertex(colors, vertices.size(), "colors", reader) && fits;
    if (!fits) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetColors(colors);
    // Normals worked out from the mesh need its vertices and triangles, so this comes after both
    // are set.
    if (normals.empty())
        mesh->RecalculateNormals();
    else
        mesh->SetNormals(normals);
    return mesh;
}

}  // namespace

// The "generator" key alone picks the form. A file with both "generator" and "vertices" is taken
// as generated, and "vertices" is then reported as an unknown key.
std::shared_ptr<const Mesh> DataAssetLoader<Mesh>::Load(const Template& file, FieldReader& reader) {
    // Both forms look values up by key, which only a JSON object allows.
    if (!file.root.is_object()) {
        reader.Fail("a mesh file must be a JSON object, got " + file.root.dump());
        return nullptr;
    }
    return file.root.contains("generator") ? Generated(file.root, reader) : Explicit(file.root, reader);
}

}  // namespace bt
