#pragma once
// The root of a screen canvas. It fits its object to the screen: scaled by the scale factor of a
// CanvasScaler on the same object (1 without one) and centred on the screen, so one world unit of the
// canvas is one screen pixel and its RectLayout covers the screen. When the screen changes size, the
// elements below keep their anchored positions, so anchored layouts follow the new edges.
// A canvas belongs on a root object; a canvas below another one groups its elements and, with
// `overrideSorting`, draws them (and is hit) as a layer of its own at its `sortingOrder`, so a panel
// can come up over the panels built after it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace bt {

class GameObject;
class RectLayout;
class Transform;

class Canvas : public Component {
public:
    // A canvas of higher order draws over, and is hit before, one of lower order.
    int sortingOrder = 0;
    // Only for a canvas below another one: whether it is a layer of its own.
    bool overrideSorting = false;

    // Canvas units: screen pixels divided by the scale factor.
    Vector2 Size() const;
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    // A root canvas, or a nested one that overrides sorting.
    bool IsLayer() const { return overrideSorting || IsRootCanvas(); }
    // The root canvas's: a nested canvas is laid out in its root's units.
    float LayerScaleFactor() const;

    // The outermost canvas at or above the object, or nullptr.
    static Canvas* RootOf(GameObject& object);
    // The size of the canvas an element is laid out in: its own canvas, else the world's first screen
    // canvas (a panel being built before it is put under the canvas, even one with a canvas of its
    // own that overrides sorting), else the screen.
    static Vector2 SizeAround(GameObject& object);

    // The canvas system calls this at the start of every frame.
    void FitToScreen();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Placement {
        RectLayout* layout;
        Vector2 anchoredPosition;
    };

    struct Measurement {
        float factor;
        Vector2 size;
    };

    Measurement Measure() const;
    void CollectPlacements(Transform& node);

    Vector2 size;
    float scaleFactor = 1.0f;
    bool fitted = false;
    std::vector<Placement> placements;
};

}  // namespace bt
