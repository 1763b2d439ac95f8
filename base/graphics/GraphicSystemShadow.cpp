/*
 * Repairs a camera's empty or inverted depth range, then lifts its near plane to save depth
 * precision.
 */
#include "base/graphics/GraphicSystemImpl.h"

#include <algorithm>

#include "engine/main/NiCamera.h"
#include "engine/main/NiViewFrustum.h"

void GraphicSystemImpl::FitCameraDepthRange(NiCamera* camera)
{
    if (!camera)
        return;
    NiViewFrustum frustum = camera->GetViewFrustum();
    if (frustum.m_fFar <= frustum.m_fNear)
        frustum.m_fFar = frustum.m_fNear + 100.0f;
    // A far plane of 50000 asks for 5, one of 500 only 0.05, so 0.1 holds.
    frustum.m_fNear = std::max({frustum.m_fNear, frustum.m_fFar / 10000.0f, 0.1f});
    camera->SetViewFrustum(frustum);
}
