/*
 * Tracks the newest renderer in one file-local pointer.
 */
#include "engine/dx9renderer/NiRenderer.h"

namespace
{
NiRenderer* s_pCurrent = nullptr;
}

NiRenderer::NiRenderer()
{
    s_pCurrent = this;
}

NiRenderer::~NiRenderer()
{
    // Destroying an older renderer must leave a newer one current.
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

NiRenderer* NiRenderer::GetRenderer()
{
    return s_pCurrent;
}
