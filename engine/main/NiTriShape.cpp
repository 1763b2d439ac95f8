#include "engine/main/NiTriShape.h"

#include "engine/main/NiRenderer.h"

NI_IMPLEMENT_CLASS_INFO(NiTriShape, NiTriBasedGeom)

NiTriShape::NiTriShape() = default;

NiTriShape::~NiTriShape() = default;

void NiTriShape::DrawNow(NiRenderer& renderer)
{
    NiGeometry::DrawNow(renderer);
    renderer.DrawShape(this);
}

NiObject* NiTriShape::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTriShape;
    CopyMembers(clone, context);
    return clone;
}
