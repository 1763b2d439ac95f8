/*
 * Computes the four cubic weights that blend neighbouring control points at a parameter, and keeps
 * them together with the range of points they apply to. Asking again for the same parameter
 * returns the kept result. Changing the number of control points, which loading does too, resets
 * it. Callers get a pointer to the member array, so a later evaluation at another parameter
 * overwrites the weights they hold.
 */
#include "engine/animation/NiBSplineBasisData.h"

#include <bit>
#include <cmath>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineBasisData, NiObject)

void NiBSplineBasisData::SetNumControlPoints(std::uint32_t numControlPoints)
{
    m_uiNumControlPoints = numControlPoints;
    // The kept weights and range were computed for the old count and do not fit the new one.
    m_fLastParam = -1.0f;
    m_iLastMin = 0;
    m_iLastMax = 3;
    for (float& value : m_afBasis)
        value = 0.0f;
}

const float* NiBSplineBasisData::ComputeBasis(float u, std::int32_t& first, std::int32_t& last)
{
    // The bits are compared, not the values: 0.0 and -0.0 count as different, while a NaN with the
    // same bits matches itself.
    if (std::bit_cast<std::uint32_t>(u) == std::bit_cast<std::uint32_t>(m_fLastParam))
    {
        first = m_iLastMin;
        last = m_iLastMax;
        return m_afBasis;
    }
    m_fLastParam = u;
    if (m_uiNumControlPoints < 4)
    {
        for (float& value : m_afBasis)
            value = 0.0f;
        first = m_iLastMin = 0;
        last = m_iLastMax = 3;
        return m_afBasis;
    }
    const std::int32_t n = static_cast<std::int32_t>(m_uiNumControlPoints);
    const float span = static_cast<float>(n - 3);
    // At or past the end time: the end of the last span.
    const float x = u >= 1.0f ? span : u * span;
    // The span's last control point, kept on the curve for any parameter.
    std::int32_t i = n - 1;
    if (u < 1.0f)
    {
        const float whole = std::trunc(x);
        // With 6 points and u = 0.5, span is 3 and x is 1.5, so i becomes 4 and points 1 to 4 are
        // weighed. A negative u is held at i = 3 while x stays negative, which extends the first
        // span's curve.
        i = whole <= -1.0f ? 3 : static_cast<std::int32_t>(whole) + 3;
        if (i < 3)
            i = 3;
        if (i > n - 1)
            i = n - 1;
    }
    // Knots are derived from the index instead of stored. For 6 points they run 0, 0, 0, 0, 1, 2,
    // 3, 3, 3, 3.
    auto knot = [&](std::int32_t j) {
        const std::int32_t k = j - 3;
        return static_cast<float>(k < 0 ? 0 : (k > n - 3 ? n - 3 : k));
    };
    // Cox-de Boor on the span [knot(i), knot(i + 1)).
    float left[4];
    float right[4];
    float basis[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    for (int j = 1; j <= 3; ++j)
    {
        left[j] = x - knot(i + 1 - j);
        right[j] = knot(i + j) - x;
        float saved = 0.0f;
        for (int r = 0; r < j; ++r)
        {
            // The divisor is the distance between two knots that enclose the current span, so it
            // is at least 1 for every i chosen above.
            const float temp = basis[r] / (right[r + 1] + left[j - r]);
            basis[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        basis[j] = saved;
    }
    for (int j = 0; j < 4; ++j)
        m_afBasis[j] = basis[j];
    first = m_iLastMin = i - 3;
    last = m_iLastMax = i;
    return m_afBasis;
}

NiObject* NiBSplineBasisData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineBasisData(m_uiNumControlPoints);
    CopyMembers(clone, context);
    for (int j = 0; j < 4; ++j)
        clone->m_afBasis[j] = m_afBasis[j];
    clone->m_fLastParam = m_fLastParam;
    clone->m_iLastMin = m_iLastMin;
    clone->m_iLastMax = m_iLastMax;
    return clone;
}

void NiBSplineBasisData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    SetNumControlPoints(count);
}

void NiBSplineBasisData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteU32(m_uiNumControlPoints);
}

bool NiBSplineBasisData::IsEqual(const NiObject* other) const
{
    return NiObject::IsEqual(other) &&
           m_uiNumControlPoints == static_cast<const NiBSplineBasisData*>(other)->m_uiNumControlPoints;
}

void NiBSplineBasisData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineBasisData"));
}
