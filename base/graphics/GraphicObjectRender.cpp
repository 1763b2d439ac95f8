#include "base/graphics/GraphicObject.h"

// Placeholder bodies; the render state is being filled in.
void GraphicObject::CollectAlphaStates() {}

void GraphicObject::SetOpacity(float /*opacity*/) {}

uint32 GraphicObject::SetBlendedPartsMode(int32 /*mode*/)
{
    return 0;
}

void GraphicObject::SetColor(int32 /*index*/, const NiColorA& /*colour*/) {}

void GraphicObject::SwitchShaderDetail(bool /*reduced*/) {}

bool GraphicObject::RestoreShaders()
{
    return true;
}

bool GraphicObject::ReleaseRendererBuffers()
{
    return true;
}

void GraphicObject::DrawForPicking(NiCamera* /*camera*/, PickingTarget* /*pickTarget*/, const NiColorA& /*colour*/) {}

void DrawPickGeometry(NiRenderer* /*renderer*/, NiAVObject* /*object*/, PickingTarget* /*pickTarget*/,
                      const NiColorA& /*colour*/)
{
}
