#pragma once
// Measures how much of the paint surface on its object still differs from the finished look. It
// counts once per frame while enabled (the component's enabled flag); disabled, it keeps its figures.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bt {

class PaintSurface;

class PaintCoverageCounter : public Component {
public:
    // Cells counted; 0 until the first count.
    int Total() const { return total; }
    // Share of the cells not yet painted, from 1 (untouched) down to 0; 1 before the first count.
    float Ratio() const { return ratio; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PaintSystem;

    // Takes the surface's own count, so it costs the same for any size.
    void Count();
    // The surface on this object, looked up until one is there; its absence is told once.
    const PaintSurface* FindSurface();

    int total = 0;
    float ratio = 1.0f;
    Handle<PaintSurface> surface;
    bool reportedMissingSurface = false;
};

}  // namespace bt
