#include "base/graphics/GraphicObject.h"

#include "engine/main/NiNode.h"

// Placeholder bodies; the debug overlays are being filled in.
void GraphicObject::SetWireframe(bool /*on*/) {}

void GraphicObject::SetPolygonMarker(bool /*on*/, const IPolygonPoints* /*polygon*/) {}

void GraphicObject::SetBoundingVolumes(bool /*on*/) {}

void GraphicObject::MakeBoundingVolumes() {}

void GraphicObject::ReleaseBoundingVolumes() {}

void GraphicObject::SetAxes(bool /*on*/) {}

void GraphicObject::SetPathLine(bool /*on*/) {}

void GraphicObject::RefreshPathLine() {}

void GraphicObject::UpdateOverlays(float /*time*/) {}

void GraphicObject::DrawOverlays(NiCamera* /*camera*/) {}

void GraphicObject::MakePolygonMarker(NiRefPtr<NiNode>& /*marker*/, const IPolygonPoints& /*polygon*/) {}
