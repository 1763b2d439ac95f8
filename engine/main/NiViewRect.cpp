/*
 * Compares viewport rectangles and formats them as debug text.
 */
#include "engine/main/NiViewRect.h"

#include "engine/main/NiViewerString.h"

bool NiViewRect::operator==(const NiViewRect& o) const
{
    // Exact comparison: rectangles that differ by a rounding error are unequal.
    return m_fLeft == o.m_fLeft && m_fRight == o.m_fRight && m_fTop == o.m_fTop && m_fBottom == o.m_fBottom;
}

char* NiViewRect::ViewerString(const char* label) const
{
    return NiFormatViewerString("%s = (L=%g,R=%g,T=%g,B=%g)", label, m_fLeft, m_fRight, m_fTop, m_fBottom);
}
