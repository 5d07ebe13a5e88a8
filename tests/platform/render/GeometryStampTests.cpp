/*
 * Checks that a mesh's geometry stamp depends on its content: equal meshes share a stamp, and
 * changes to positions, index order, index count or colours alter it. Each case edits a copy of a
 * small plane and compares its stamp with the one taken beforehand. The edits read a whole array,
 * change it and set it back.
 */
#include "platform/render/GeometryStamp.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/geometry/MeshShapes.h"

namespace {

struct EditCase {
    const char* name;
    void (*edit)(bt::Mesh& mesh);
};

class GeometryStampTest : public ::testing::TestWithParam<EditCase> {
protected:
    bt::Mesh mesh = bt::MakeMesh(bt::PlaneShape{{2, 2}, {2, 2}});
};

TEST_P(GeometryStampTest, ChangesWithAnyDrawnData) {
    const std::uint64_t before = bt::GeometryStamp(mesh);
    bt::Mesh copy = mesh;
    // The copy is a separate object, so this also rules out a stamp built from the mesh's address.
    EXPECT_EQ(bt::GeometryStamp(copy), before) << "equal meshes stamp alike";
    GetParam().edit(copy);
    EXPECT_NE(bt::GeometryStamp(copy), before);
}

INSTANTIATE_TEST_SUITE_P(Edits, GeometryStampTest,
                         ::testing::Values(EditCase{"OneVertexSunk",
                                                    [](bt::Mesh& m) {
                                                        std::vector<bt::Vector3> v = m.Vertices();
                                                        v[4].y -= 0.01f;
                                                        m.SetVertices(v);
                                                    }},
                                           EditCase{"TrianglesRewound",
                                                    [](bt::Mesh& m) {
                                                        std::vector<int> t = m.Triangles();
                                                        // Swapping two corners turns the first triangle over
                                                        // while keeping the same vertices and counts, so the
                                                        // stamp has to take the order of the indices into
                                                        // account.
                                                        std::swap(t[1], t[2]);
                                                        m.SetTriangles(t);
                                                    }},
                                           EditCase{"LastTriangleDropped",
                                                    [](bt::Mesh& m) {
                                                        std::vector<int> t = m.Triangles();
                                                        // Three indices make a triangle, so the list stays a
                                                        // whole number of triangles.
                                                        t.resize(t.size() - 3);
                                                        m.SetTriangles(t);
                                                    }},
                                           EditCase{"ColoursAdded",
                                                    [](bt::Mesh& m) {
                                                        // One colour per vertex, all white: the presence of
                                                        // colours has to change the stamp even though
                                                        // positions and indices are the same.
                                                        m.SetColors(std::vector<bt::Color>(
                                                            m.Vertices().size(), bt::Color::White()));
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
