/*
 * Compares frustums and formats them as debug text.
 */
#include "engine/main/NiViewFrustum.h"

#include "engine/main/NiViewerString.h"

bool NiViewFrustum::operator==(const NiViewFrustum& o) const
{
    // Exact float comparison without a tolerance, so a NaN in one of the six makes even a frustum
    // compared with itself unequal.
    return m_fLeft == o.m_fLeft && m_fRight == o.m_fRight && m_fTop == o.m_fTop && m_fBottom == o.m_fBottom &&
           m_fNear == o.m_fNear && m_fFar == o.m_fFar;
}

char* NiViewFrustum::ViewerString(const char* label) const
{
    return NiFormatViewerString("%s = (N=%g,F=%g,L=%g,R=%g,T=%g,B=%g,O=%u)", label, m_fNear, m_fFar, m_fLeft,
                                m_fRight, m_fTop, m_fBottom, m_bOrtho ? 1u : 0u);
}
