/*
 * Passes the news that an engine object is going away to whichever renderer is current, so the
 * object needs no renderer pointer of its own. The renderer is looked up again on every call,
 * which lets objects outlive it.
 */
#include "engine/main/NiRendererNotifyDrop.h"

#include "engine/main/NiRenderer.h"

void NiRendererNotifyDrop::DropEffectData(NiDynamicEffect* effect)
{
    // Testing the pointer covers objects destroyed after the renderer, whose destructor clears the
    // current one. The argument is forwarded as it is, without a null check.
    if (NiRenderer* renderer = NiRenderer::GetRenderer())
        renderer->DropEffectData(effect);
}

void NiRendererNotifyDrop::DropGeometryData(NiGeometryData* data)
{
    if (NiRenderer* renderer = NiRenderer::GetRenderer())
        renderer->DropGeometryData(data);
}

void NiRendererNotifyDrop::DropMaterialData(NiMaterialProperty* material)
{
    if (NiRenderer* renderer = NiRenderer::GetRenderer())
        renderer->DropMaterialData(material);
}

void NiRendererNotifyDrop::DropScreenTextureData(NiScreenTexture* texture)
{
    if (NiRenderer* renderer = NiRenderer::GetRenderer())
        renderer->DropScreenTextureData(texture);
}

void NiRendererNotifyDrop::DropSkinPartitionData(NiSkinPartition* partition)
{
    if (NiRenderer* renderer = NiRenderer::GetRenderer())
        renderer->DropSkinPartitionData(partition);
}

void NiRendererNotifyDrop::DropSkinInstanceData(NiSkinInstance* skin)
{
    if (NiRenderer* renderer = NiRenderer::GetRenderer())
        renderer->DropSkinInstanceData(skin);
}

void NiRendererNotifyDrop::DropScreenPolygonData(NiScreenPolygon* polygon)
{
    if (NiRenderer* renderer = NiRenderer::GetRenderer())
        renderer->DropScreenPolygonData(polygon);
}
