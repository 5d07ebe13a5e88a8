#pragma once
// A picture breaker for the tools scene. It shows its picture (from the build's PNG of `sprite`, at
// `pixelsPerUnit`) in its object's x-y plane; a click on it draws `radiateNum` crack rays from the
// clicked pixel, and every region of more than 20 pixels the rays enclose falls away as a piece with
// a polygon shape, a 2D body and a Split of its own, under a new object named "sprites".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/PixelImage.h"

class Split : public bt::Component {
public:
    static constexpr int MinPiecePixels = 21;  // more than 20
    static constexpr float StepLength = 0.98f;  // pixels a ray advances per step
    static constexpr int StepsPerTurn = 20;
    static constexpr float PieceBounciness = 0.3f;
    static constexpr float PieceFriction = 0.6f;

    std::string sprite;  // picture asset path
    float pixelsPerUnit = 100.0f;
    int radiateNum = 5;
    float changeAngle = 20.0f;  // degrees a ray may turn every 20 steps, either way

    bool Readable() const { return readable; }
    const bt::PixelImage& Pixels() const { return pixels; }
    // Breaks the picture at a pixel (x from the left, y from the bottom). The new "sprites" object,
    // or nullptr when the picture is unreadable or the pixel lies outside it.
    bt::GameObject* Break(int x, int y);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    struct Piece {
        std::vector<int> cells;  // indices into the picture, row-major from the bottom
        int minX, minY, maxX, maxY;
    };

    bool LoadPicture();
    void ShowPixels();
    void MarkCracks(int x, int y, std::vector<unsigned char>& crack) const;
    std::vector<Piece> FindPieces(const std::vector<unsigned char>& crack) const;
    void MakePiece(const Piece& piece, bt::GameObject& parent, int index) const;
    bool ClickedPixel(int& x, int& y) const;
    bool Opaque(int x, int y) const { return pixels.At(x, pixels.Height() - 1 - y).a > 0; }
    bt::Vector3 LocalOf(float x, float y) const;

    bt::PixelImage pixels;  // straight colours, rows from the top
    // Where these pixels sit in the texture they are drawn from, in its pixels from the lower left.
    int textureX = 0;
    int textureY = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    bool readable = false;
    bool given = false;  // a piece gets its pixels from the picture it broke off
};
