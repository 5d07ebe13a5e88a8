// Mesh files: {"generator": "Mound", ...its settings} or explicit {"vertices", "triangles", "normals",
// "colors", "uv", "blendShapes"}. Every problem is told with the key it concerns; a file with any
// problem gives no mesh.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Template.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshShapes.h"
#include "platform/parse/ReadLimits.h"

namespace bt {

namespace {

using Json = nlohmann::json;

// Goes on after the first unknown key, so one report names them all and a misspelt setting does
// not pass for one left out.
bool OnlyKnownKeys(const Json& root, std::initializer_list<std::string_view> known, std::string_view what,
                   FieldReader& reader) {
    bool ok = true;
    for (const auto& [key, value] : root.items()) {
        bool found = false;
        for (std::string_view name : known) found = found || key == name;
        if (found) continue;
        reader.Fail("unknown key \"" + Excerpt(key) + "\" of " + std::string(what));
        ok = false;
    }
    return ok;
}

// Leaves `out` as it is when the key is absent.
template <typename M>
bool ReadKey(const Json& root, const std::string& key, M& out, FieldReader& reader) {
    auto it = root.find(key);
    // An absent key counts as success, which leaves the default in place; HasKeys is what reports
    // the required ones.
    if (it == root.end()) return true;
    // Puts the key in front of whatever the codec reports, so a problem with the radius begins
    // with "radius: ".
    PrefixedFieldReader atKey(reader, key + ": ");
    return FieldCodec<M>::Read(*it, out, atKey);
}

// Last step shared by the generators. A shape that was not read in full still holds defaults in
// places, so it is not checked further; its problems have been reported by then. CheckShape
// returns an empty text when the settings are usable, and only then is the mesh built.
template <typename Shape>
std::shared_ptr<const Mesh> Generate(const Shape& shape, bool readAll, FieldReader& reader) {
    if (!readAll) return nullptr;
    if (std::string problem = CheckShape(shape); !problem.empty()) {
        reader.Fail(problem);
        return nullptr;
    }
    return std::make_shared<const Mesh>(MakeMesh(shape));
}

// The root must contain "generator", which Load makes sure of: indexing a const Json by a key it
// lacks is undefined behaviour.
std::shared_ptr<const Mesh> Generated(const Json& root, FieldReader& reader) {
    const Json& generator = root["generator"];
    // A generator that is not a string becomes an empty name, matches no branch and ends in the
    // message at the bottom, which shows the value itself.
    const std::string name = generator.is_string() ? generator.get<std::string>() : std::string();
    if (name == "Mound") {
        MoundShape shape;
        bool ok =
            OnlyKnownKeys(root, {"generator", "radius", "height", "rings", "segments", "roughness", "seed"},
                          "a Mound mesh", reader);
        // ReadKey stands to the left of && so that it runs even after an earlier failure; the
        // other way round, the first bad setting would hide the rest.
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
    if (name == "Crack") {
        CrackShape shape;
        bool ok = OnlyKnownKeys(root, {"generator", "length", "nodes", "zigs", "width", "wander", "narrow", "seed"},
                                "a Crack mesh", reader);
        ok = ReadKey(root, "length", shape.length, reader) && ok;
        ok = ReadKey(root, "nodes", shape.nodes, reader) && ok;
        ok = ReadKey(root, "zigs", shape.zigs, reader) && ok;
        ok = ReadKey(root, "width", shape.width, reader) && ok;
        ok = ReadKey(root, "wander", shape.wander, reader) && ok;
        ok = ReadKey(root, "narrow", shape.narrow, reader) && ok;
        ok = ReadKey(root, "seed", shape.seed, reader) && ok;
        return Generate(shape, ok, reader);
    }
    // The names in this message are written out by hand, so a new generator needs its name here as
    // well as a branch above.
    reader.Fail("generator: unknown generator " + JsonExcerpt(generator) + " (known: \"Mound\", \"Plane\", \"Crack\")");
    return nullptr;
}

// Normals and colours are one per vertex or left out.
template <typename M>
bool OnePerVertex(const std::vector<M>& values, size_t vertexCount, std::string_view key,
                  FieldReader& reader) {
    // A list given as empty is treated like one left out.
    if (values.empty() || values.size() == vertexCount) return true;
    reader.Fail(std::string(key) + ": " + std::to_string(values.size()) + " given for " +
                std::to_string(vertexCount) + " vertices");
    return false;
}

// Stops at the first bad index, so a file with many of them gives one message. With 4 vertices the
// indices 0 to 3 pass and 4 is reported with its position in the list.
bool TrianglesFit(const std::vector<int>& triangles, size_t vertexCount, FieldReader& reader) {
    if (triangles.size() % 3 != 0) {
        reader.Fail("triangles: " + std::to_string(triangles.size()) + " indices, not three per triangle");
        return false;
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] >= 0 && static_cast<size_t>(triangles[i]) < vertexCount) continue;
        reader.Fail("triangles: index " + std::to_string(triangles[i]) + " at position " + std::to_string(i) +
                    " names no vertex (there are " + std::to_string(vertexCount) + ")");
        return false;
    }
    return true;
}

// The text in `otherwise` follows the key in the message and can tell what would do in its place,
// as in: missing key "vertices" (or a "generator").
bool HasKeys(const Json& root, std::initializer_list<const char*> required, std::string_view otherwise,
             FieldReader& reader) {
    bool ok = true;
    for (const char* key : required)
        if (!root.contains(key)) {
            reader.Fail("missing key \"" + std::string(key) + "\"" + std::string(otherwise));
            ok = false;
        }
    return ok;
}

// How a blend shape is named in messages: by its name once it has one, else by its place.
std::string ShapeLabel(const BlendShape& shape, size_t index) {
    return shape.name.empty() ? "shape " + std::to_string(index) : "\"" + shape.name + "\"";
}

// "blendShapes": [{"name", "deltaVertices", "deltaNormals"}]; the counts are checked by BlendShapesFit.
bool ReadBlendShapes(const Json& root, std::vector<BlendShape>& out, FieldReader& reader) {
    const auto list = root.find("blendShapes");
    if (list == root.end()) return true;
    if (!list->is_array()) {
        reader.Fail("blendShapes: expected a list of blend shapes, got " + JsonExcerpt(*list));
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        // This reference is good for the current round only, since the next emplace_back may move
        // the whole list.
        BlendShape& shape = out.emplace_back();
        PrefixedFieldReader byPlace(reader, "blendShapes: shape " + std::to_string(i) + ": ");
        if (!entry.is_object()) {
            byPlace.Fail("expected an object {\"name\", \"deltaVertices\"}, got " + JsonExcerpt(entry));
            ok = false;
            // A bad entry does not end the loop, so the shapes after it are still read and
            // reported on.
            continue;
        }
        bool read = ReadKey(entry, "name", shape.name, byPlace);
        // The name has been read by now, so messages switch from place to name: for entry 1 named
        // "Open" the prefix goes from "shape 1" to "Open" in quotes. Without a name the place
        // stays in use.
        PrefixedFieldReader atShape(reader, "blendShapes: " + ShapeLabel(shape, i) + ": ");
        read = OnlyKnownKeys(entry, {"name", "deltaVertices", "deltaNormals"}, "a blend shape", atShape) && read;
        read = HasKeys(entry, {"name", "deltaVertices"}, "", atShape) && read;
        read = ReadKey(entry, "deltaVertices", shape.deltaVertices, atShape) && read;
        read = ReadKey(entry, "deltaNormals", shape.deltaNormals, atShape) && read;
        ok = read && ok;
    }
    return ok;
}

// Offsets are one per vertex (normal offsets may be left out), and names tell shapes apart.
bool BlendShapesFit(const std::vector<BlendShape>& shapes, size_t vertexCount, FieldReader& reader) {
    // Runs through all shapes even after a misfit, so that one report covers the whole list.
    bool fits = true;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const BlendShape& shape = shapes[i];
        PrefixedFieldReader atShape(reader, "blendShapes: " + ShapeLabel(shape, i) + ": ");
        if (shape.name.empty()) {
            atShape.Fail("name: must not be empty");
            fits = false;
        }
        if (shape.deltaVertices.size() != vertexCount) {
            atShape.Fail("deltaVertices: " + std::to_string(shape.deltaVertices.size()) + " given for " +
                         std::to_string(vertexCount) + " vertices");
            fits = false;
        }
        fits = OnePerVertex(shape.deltaNormals, vertexCount, "deltaNormals", atShape) && fits;
        // Looks only at earlier shapes, so a repeated name is reported at the later one. The break
        // limits this to one message per shape: three shapes of one name give two messages, both
        // pointing to shape 0.
        for (size_t j = 0; j < i; ++j)
            if (!shape.name.empty() && shapes[j].name == shape.name) {
                atShape.Fail("a second blend shape of this name (the first is shape " + std::to_string(j) + ")");
                fits = false;
                break;
            }
    }
    return fits;
}

// Works in stages: read the keys, compare the sizes, fill the mesh. A stage that fails ends the
// load, so the size checks see only lists that were read in full and the mesh is built only from
// lists that fit each other.
std::shared_ptr<const Mesh> Explicit(const Json& root, FieldReader& reader) {
    bool ok = OnlyKnownKeys(root, {"vertices", "triangles", "normals", "colors", "uv", "blendShapes"}, "a mesh",
                            reader);
    ok = HasKeys(root, {"vertices", "triangles"}, " (or a \"generator\")", reader) && ok;
    std::vector<Vector3> vertices, normals;
    std::vector<int> triangles;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<BlendShape> blendShapes;
    ok = ReadKey(root, "vertices", vertices, reader) && ok;
    ok = ReadKey(root, "triangles", triangles, reader) && ok;
    ok = ReadKey(root, "normals", normals, reader) && ok;
    ok = ReadKey(root, "colors", colors, reader) && ok;
    ok = ReadKey(root, "uv", uv, reader) && ok;
    ok = ReadBlendShapes(root, blendShapes, reader) && ok;
    if (!ok) return nullptr;
    // Comes before the comparisons, so a mesh that is too big gets this one message. A count equal
    // to the limit passes.
    if (vertices.size() > static_cast<size_t>(MaxMeshVertices)) {
        reader.Fail("vertices: " + std::to_string(vertices.size()) + " vertices, more than the " +
                    std::to_string(MaxMeshVertices) + " a mesh may have");
        return nullptr;
    }
    // Every one is checked, so one report names all that is wrong.
    bool fits = TrianglesFit(triangles, vertices.size(), reader);
    fits = OnePerVertex(normals, vertices.size(), "normals", reader) && fits;
    fits = OnePerVertex(colors, vertices.size(), "colors", reader) && fits;
    fits = OnePerVertex(uv, vertices.size(), "uv", reader) && fits;
    fits = BlendShapesFit(blendShapes, vertices.size(), reader) && fits;
    if (!fits) return nullptr;
    // Filled while it can still be changed; the return type then makes it a pointer to const, the
    // form in which meshes are shared.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetColors(colors);
    mesh->SetUv(uv);
    for (BlendShape& shape : blendShapes) mesh->AddBlendShape(std::move(shape));
    // Recalculating reads both vertices and triangles, so the normals come after those are set.
    // Normals given in the file are taken as they are, without being brought to unit length.
    if (normals.empty())
        mesh->RecalculateNormals();
    else
        mesh->SetNormals(normals);
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> DataAssetLoader<Mesh>::Load(const Template& file, FieldReader& reader) {
    // Both readers look up keys, which needs an object; a list or a bare value is turned down
    // here.
    if (!file.root.is_object()) {
        reader.Fail("a mesh file must be a JSON object, got " + JsonExcerpt(file.root));
        return nullptr;
    }
    // The presence of "generator" alone decides how the file is read. A file with a known
    // generator and "vertices" as well is read as generated, and "vertices" is then reported as an
    // unknown key.
    return file.root.contains("generator") ? Generated(file.root, reader) : Explicit(file.root, reader);
}

}  // namespace bt
