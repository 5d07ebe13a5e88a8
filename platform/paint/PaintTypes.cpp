/*
 * Registers the paint components with the global type registry, pairing each field's name as text
 * with its member pointer; PaintCoverageCounter is added without fields.
 */
#include "platform/paint/PaintTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintCoverageCounter.h"
#include "platform/paint/PaintSurface.h"

void RegisterPaintTypes() {
    using namespace bt;
    TypeRegistry& types = TypeRegistry::Global();
    types.Add<PaintSurface>().Field("size", &PaintSurface::size).Field("cellSize", &PaintSurface::cellSize);
    types.Add<PaintBrush>().Field("radius", &PaintBrush::radius).Field("reach", &PaintBrush::reach);
    types.Add<PaintCoverageCounter>();
}
