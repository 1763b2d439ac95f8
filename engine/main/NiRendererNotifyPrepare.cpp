/*
 * Forwards requests for renderer data to the current renderer, so loading can go on without one.
 */
#include "engine/main/NiRendererNotifyPrepare.h"

#include "engine/main/NiRenderer.h"

bool NiRendererNotifyPrepare::PrepareSourceTexture(NiSourceTexture* texture)
{
    NiRenderer* renderer = NiRenderer::GetRenderer();
    return !renderer || renderer->PrepareSourceTexture(texture);
}

bool NiRendererNotifyPrepare::PrepareSourceCubeMap(NiSourceCubeMap* cubeMap)
{
    NiRenderer* renderer = NiRenderer::GetRenderer();
    // The base renderer answers false for cube maps, so a renderer without support for them fails
    // here, while having no renderer at all succeeds.
    return !renderer || renderer->PrepareSourceCubeMap(cubeMap);
}

void NiRendererNotifyPrepare::PreparePalette(NiPalette* palette)
{
    if (NiRenderer* renderer = NiRenderer::GetRenderer())
        renderer->PreparePalette(palette);
}

bool NiRendererNotifyPrepare::PrepareBltSource(NiBltSource* source)
{
    NiRenderer* renderer = NiRenderer::GetRenderer();
    return !renderer || renderer->PrepareBltSource(source);
}
