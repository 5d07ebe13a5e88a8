/*
 * Turns a picture into a mesh of its opaque pixels and breaks it into falling pieces when one of
 * those pixels is clicked. The root picture is loaded on the first frame; after that a click runs
 * Break, which marks cracks, collects the regions between them and builds an object for each
 * region kept. A piece carries a Split with its own cut-out pixels, so it can be broken again by
 * the same path. Pixel coordinates here count from the lower left, while the pixel image stores
 * its rows from the top, so access to it flips y.
 */
#include "world/tools/Split.h"

#include <cmath>
#include <memory>

#include "framework/Extend.h"
#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/math/Math.h"
#include "platform/math/Plane.h"
#include "platform/physics2d/Polygon2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Picture.h"

namespace {

constexpr const char* SplitUnreadableMessage = "图片不可读！请勾选图片属性中的Read/Write Enabled选项.";

// The smaller of the two ways round the circle, in radians: for 350 and 10 degrees the plain
// difference is 340, and the result is 20.
float RayAngleGap(float a, float b) {
    const float gap = std::fmod(std::fabs(a - b), 2.0f * bt::Math::Pi);
    return std::fmin(gap, 2.0f * bt::Math::Pi - gap);
}

}  // namespace

// A piece already has its pixels and mesh from MakePiece; loading here would replace its cut-out
// with the whole picture.
void Split::OnFirstFrame() {
    if (given) return;
    readable = LoadPicture();
    if (readable) ShowPixels();
}

// On failure `readable` stays false, so no mesh is built and both clicks and Break are ignored.
bool Split::LoadPicture() {
    const std::string where = "Split on " + GetGameObject().Path();
    if (sprite.empty()) {
        Extend::Error(std::string(SplitUnreadableMessage) + " (" + where + ": no sprite is set)");
        return false;
    }
    // Written as a negation so that NaN is refused along with zero and negative values; LocalOf
    // divides by this number.
    if (!(pixelsPerUnit > 0.0f)) {
        Extend::Error(where + ": pixelsPerUnit must be above 0, so the picture is not shown");
        return false;
    }
    const std::shared_ptr<const bt::Picture> picture = bt::Picture::Load(sprite, where);
    if (!picture) return false;  // said by the load, naming this Split
    std::string problem;
    if (!bt::ReadPng(picture->rasterFile, pixels, problem)) {
        Extend::Error(std::string(SplitUnreadableMessage) + " (" + where + ", picture \"" + sprite + "\": " + problem + ")");
        return false;
    }
    textureWidth = pixels.Width();
    textureHeight = pixels.Height();
    return true;
}

// Maps pixel edges, not pixel centres, to local units with the origin in the middle of the image.
// At 100 pixels per unit, a 200 pixel wide image runs from -1 at x = 0 to 1 at x = 200.
bt::Vector3 Split::LocalOf(float x, float y) const {
    return {(x - static_cast<float>(pixels.Width()) * 0.5f) / pixelsPerUnit,
            (y - static_cast<float>(pixels.Height()) * 0.5f) / pixelsPerUnit, 0.0f};
}

void Split::ShowPixels() {
    std::vector<bt::Vector3> vertices;
    std::vector<bt::Vector3> normals;
    std::vector<bt::Vector2> uv;
    std::vector<int> triangles;
    // Pieces draw from the full texture, so their offset is added first: column 10 of a piece with
    // textureX 50 in a texture 200 wide gives u = 0.3.
    const auto u = [this](int x) { return static_cast<float>(textureX + x) / static_cast<float>(textureWidth); };
    const auto v = [this](int y) { return static_cast<float>(textureY + y) / static_cast<float>(textureHeight); };
    // One quad per run of opaque pixels in a row: exact outlines at a fraction of a quad per pixel.
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width();) {
            if (!Opaque(x, y)) {
                ++x;
                continue;
            }
            // The scan stops one past the run, which is the run's right edge: opaque pixels 3 to 5
            // give a quad from x = 3 to x = 6.
            const int start = x;
            while (x < pixels.Width() && Opaque(x, y)) ++x;
            // Taken before the insert, so the indices below refer to this quad's corners in the
            // order lower left, upper left, upper right, lower right.
            const int first = static_cast<int>(vertices.size());
            const float x0 = static_cast<float>(start), x1 = static_cast<float>(x);
            const float y0 = static_cast<float>(y), y1 = static_cast<float>(y + 1);
            vertices.insert(vertices.end(), {LocalOf(x0, y0), LocalOf(x0, y1), LocalOf(x1, y1), LocalOf(x1, y0)});
            uv.insert(uv.end(), {{u(start), v(y)}, {u(start), v(y + 1)}, {u(x), v(y + 1)}, {u(x), v(y)}});
            normals.insert(normals.end(), 4, bt::Vector3{0.0f, 0.0f, -1.0f});
            // Clockwise seen from -z, where the camera looks from.
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    bt::Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetUv(uv);
    mesh.SetTriangles(triangles);
    bt::GameObject& object = GetGameObject();
    bt::MeshFilter* filter = object.GetComponent<bt::MeshFilter>();
    if (!filter) filter = &object.AddComponent<bt::MeshFilter>();
    filter->SetMesh(std::move(mesh));
    bt::MeshRenderer* renderer = object.GetComponent<bt::MeshRenderer>();
    if (!renderer) renderer = &object.AddComponent<bt::MeshRenderer>();
    // A material that already draws this sprite is kept with its other settings; otherwise a new
    // one is put in its place and the old one is not edited.
    if (!renderer->GetMaterial() || renderer->GetMaterial()->texture != sprite) {
        auto material = std::make_shared<bt::Material>();
        material->texture = sprite;
        material->picture = bt::Picture::Load(sprite, "Split on " + object.Path());
        renderer->SetMaterial(std::move(material));
    }
}

void Split::OnFrame() {
    int x = 0, y = 0;
    if (readable && ClickedPixel(x, y)) Break(x, y);
}

// The inverse of LocalOf: the pointer's ray is cut with the picture's plane and the hit is turned
// back into a pixel. x and y may be written even when the result is false, so use them only on
// true.
bool Split::ClickedPixel(int& x, int& y) const {
    const bt::Input& input = bt::World::Current()->GetInput();
    if (!input.PointerWentDown()) return false;
    const bt::Camera* camera = bt::Camera::Main();
    if (!camera) return false;
    const bt::Transform& transform = GetTransform();
    const bt::Ray ray = camera->ScreenPointToRay(input.PointerPosition());
    float enter = 0.0f;
    if (!bt::Plane(transform.Forward(), transform.Position()).Raycast(ray, enter)) return false;
    const bt::Vector3 local = transform.InverseTransformPoint(ray.GetPoint(enter));
    // Floor, not a plain cast: a hit at -0.3 pixels must become -1 and be refused, while a cast
    // would make it 0 and count it as the first column.
    x = static_cast<int>(std::floor(local.x * pixelsPerUnit + static_cast<float>(pixels.Width()) * 0.5f));
    y = static_cast<int>(std::floor(local.y * pixelsPerUnit + static_cast<float>(pixels.Height()) * 0.5f));
    return x >= 0 && y >= 0 && x < pixels.Width() && y < pixels.Height() && Opaque(x, y);
}

// Checks the range itself because it can be called without a click. Unlike ClickedPixel it does
// not ask for an opaque pixel, so cracks may also start from a transparent one.
bt::GameObject* Split::Break(int x, int y) {
    if (!readable || x < 0 || y < 0 || x >= pixels.Width() || y >= pixels.Height()) return nullptr;
    std::vector<unsigned char> crack(static_cast<size_t>(pixels.Width()) * static_cast<size_t>(pixels.Height()), 0);
    MarkCracks(x, y, crack);
    const std::vector<Piece> pieces = FindPieces(crack);

    bt::World& world = *bt::World::Current();
    bt::GameObject& sprites = world.CreateObject("sprites");
    const bt::Transform& from = GetTransform();
    // The new parent takes over this object's world position, rotation and scale, so a local
    // position worked out with LocalOf means the same place under it.
    sprites.GetTransform().SetPosition(from.Position());
    sprites.GetTransform().SetRotation(from.Rotation());
    sprites.GetTransform().SetLocalScale(from.LossyScale());
    sprites.SetLayer(GetGameObject().Layer());
    for (size_t i = 0; i < pieces.size(); ++i) MakePiece(pieces[i], sprites, static_cast<int>(i));
    // Comes after the pieces are made, since MakePiece copies its pixels and settings from this
    // Split.
    Extend::Destory(&GetGameObject());
    return &sprites;
}

// Each ray is a walk from the clicked pixel to the picture's border, bending a little on the way;
// the pixels it passes are set to 1 in `crack`, which is row-major from the bottom.
void Split::MarkCracks(int x, int y, std::vector<unsigned char>& crack) const {
    const int width = pixels.Width(), height = pixels.Height();
    bt::Random& random = bt::Random::Shared();
    const int rays = radiateNum > 0 ? radiateNum : 0;
    // With 5 rays the gap is 18 degrees. A placed ray blocks 18 degrees on either side, so even
    // the last ray finds less than half the circle taken and a draw succeeds more often than not.
    // The inner check only avoids dividing by zero when there are no rays.
    const float minGap = bt::Math::Pi / (2.0f * static_cast<float>(rays > 0 ? rays : 1));
    std::vector<float> angles;
    for (int r = 0; r < rays; ++r) {
        float angle = random.Range(0.0f, 2.0f * bt::Math::Pi);
        // Room for every ray is certain (the gaps add up to a quarter turn), so a few draws suffice.
        for (int tries = 0; tries < 64; ++tries) {
            bool clear = true;
            for (float taken : angles) clear = clear && RayAngleGap(angle, taken) >= minGap;
            if (clear) break;
            angle = random.Range(0.0f, 2.0f * bt::Math::Pi);
        }
        // The last draw is used even if none of the tries was clear, so the number of rays holds
        // and only the spacing can suffer.
        angles.push_back(angle);
    }
    crack[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 1;
    for (float angle : angles) {
        float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        for (int step = 1;; ++step) {
            // A step is shorter than a pixel, so successive marks are the same pixel or touch at
            // least by a corner. That is enough to part two regions, because FindPieces does not
            // spread diagonally.
            px += StepLength * std::cos(angle);
            py += StepLength * std::sin(angle);
            // Must come before the write, which has no check of its own. With negatives ruled out,
            // the casts below round down as needed.
            if (px < 0.0f || py < 0.0f || px >= static_cast<float>(width) || py >= static_cast<float>(height)) break;
            crack[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)] = 1;
            if (step % StepsPerTurn == 0) angle += random.Range(-changeAngle, changeAngle) * bt::Math::Deg2Rad;
        }
    }
}

// Flood fill over the pixels that are neither cracked nor transparent. Both kinds start out as
// seen, so they join no piece, and the cracked pixels vanish from the picture.
std::vector<Split::Piece> Split::FindPieces(const std::vector<unsigned char>& crack) const {
    const int width = pixels.Width(), height = pixels.Height();
    std::vector<unsigned char> seen(crack);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!Opaque(x, y)) seen[static_cast<size_t>(y * width + x)] = 1;
    std::vector<Piece> pieces;
    std::vector<int> stack;
    for (int start = 0; start < width * height; ++start) {
        if (seen[static_cast<size_t>(start)]) continue;
        // The bounds start inside out, beyond any real coordinate, so the first cell sets all four
        // of them.
        Piece piece{{}, width, height, -1, -1};
        seen[static_cast<size_t>(start)] = 1;
        stack.push_back(start);
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            piece.cells.push_back(cell);
            // Undoes the row-major index: in a picture 100 wide, cell 250 is x = 50, y = 2.
            const int cx = cell % width, cy = cell / width;
            piece.minX = std::min(piece.minX, cx);
            piece.minY = std::min(piece.minY, cy);
            piece.maxX = std::max(piece.maxX, cx);
            piece.maxY = std::max(piece.maxY, cy);
            const int next[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
            for (const auto& [nx, ny] : next) {
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const size_t index = static_cast<size_t>(ny * width + nx);
                if (seen[index]) continue;
                // Marked when pushed, not when popped; otherwise a cell with several neighbours in
                // the region could enter the stack, and the piece, more than once.
                seen[index] = 1;
                stack.push_back(static_cast<int>(index));
            }
        }
        // Smaller regions are dropped and leave a hole: 21 pixels make a piece, 20 do not.
        if (static_cast<int>(piece.cells.size()) >= MinPiecePixels) pieces.push_back(std::move(piece));
    }
    return pieces;
}

void Split::MakePiece(const Piece& piece, bt::GameObject& parent, int index) const {
    const int width = piece.maxX - piece.minX + 1, height = piece.maxY - piece.minY + 1;
    bt::GameObject& object = bt::World::Current()->CreateObject("piece" + std::to_string(index), &parent.GetTransform());
    object.SetLayer(parent.Layer());
    // The piece's image is centred on its own object, so the object goes to the middle of the
    // bounding box: minX 50 and width 20 give x = 60, and the pixels stay where they were in the
    // picture.
    object.GetTransform().SetLocalPosition(LocalOf(static_cast<float>(piece.minX) + static_cast<float>(width) * 0.5f,
                                                   static_cast<float>(piece.minY) + static_cast<float>(height) * 0.5f));
    Split& split = object.AddComponent<Split>();
    split.sprite = sprite;
    split.pixelsPerUnit = pixelsPerUnit;
    split.radiateNum = radiateNum;
    split.changeAngle = changeAngle;
    split.pixels.Resize(width, height);
    // The bounding box can also cover cracks and parts of neighbouring regions. They stay
    // transparent here, so they are neither drawn nor clickable in this piece.
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) split.pixels.At(x, row) = bt::Color32{0, 0, 0, 0};
    std::vector<bt::Vector2> corners;
    const int sourceWidth = pixels.Width();
    for (int cell : piece.cells) {
        const int x = cell % sourceWidth, y = cell / sourceWidth;
        const int px = x - piece.minX, py = y - piece.minY;
        // Both images store rows from the top, so both rows are flipped: in a piece 10 high, py =
        // 0 goes to row 9.
        split.pixels.At(px, height - 1 - py) = pixels.At(x, pixels.Height() - 1 - y);
        // Corners 0 to 3 are the offsets (0,0), (1,0), (0,1) and (1,1), so the hull encloses whole
        // pixels and not just their centres.
        for (int corner = 0; corner < 4; ++corner) {
            const bt::Vector3 local = split.LocalOf(static_cast<float>(px + corner % 2), static_cast<float>(py + corner / 2));
            corners.push_back({local.x, local.y});
        }
    }
    // Offsets add up over repeated breaks: a piece at 50 that loses a part starting at its column
    // 10 gives that part textureX 60, still measured in the full texture.
    split.textureX = textureX + piece.minX;
    split.textureY = textureY + piece.minY;
    split.textureWidth = textureWidth;
    split.textureHeight = textureHeight;
    split.readable = true;
    // Has to be set before the new Split's first frame, when OnFirstFrame would otherwise load the
    // whole picture.
    split.given = true;
    split.ShowPixels();

    bt::PolygonCollider2D& shape = object.AddComponent<bt::PolygonCollider2D>();
    // The hull fills in hollows, so a concave piece collides over a larger outline than it shows.
    shape.points = bt::ConvexHull(corners);
    shape.bounciness = PieceBounciness;
    shape.friction = PieceFriction;
    object.AddComponent<bt::Rigidbody2D>();
}
