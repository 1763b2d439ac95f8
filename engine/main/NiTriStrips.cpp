#include "engine/main/NiTriStrips.h"

#include "engine/main/NiRenderer.h"

NI_IMPLEMENT_CLASS_INFO(NiTriStrips, NiTriBasedGeom)

NiTriStrips::NiTriStrips() = default;

NiTriStrips::~NiTriStrips() = default;

void NiTriStrips::DrawNow(NiRenderer& renderer)
{
    NiGeometry::DrawNow(renderer);
    renderer.DrawStrips(this);
}

NiObject* NiTriStrips::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTriStrips;
    CopyMembers(clone, context);
    return clone;
}
