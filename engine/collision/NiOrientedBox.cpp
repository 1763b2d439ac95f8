/*
 * Fits a box with its own axes round a set of points, compares and streams such boxes, and
 * restates one as a corner with edges. The fit either takes the coordinate ranges directly or
 * finds axes from the spread of the points, then projects the points on them to size and centre
 * the box. The corner form is worked out from centre, axes and extents at each call, so it never
 * has to be kept in step.
 */
#include "engine/collision/NiOrientedBox.h"

#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiSceneStream.h"

namespace
{
// The half-thickness of an axis-aligned fit along an axis on which all points agree.
constexpr float kFlatExtent = 0.1f;
} // namespace

void NiOrientedBox::FitPoints(std::uint16_t count, const NiPoint3* points)
{
    if (count == 0 || !points)
        return;

    NiPoint3 sum;
    NiPoint3 low = points[0];
    NiPoint3 high = points[0];
    for (std::uint16_t i = 0; i < count; ++i)
    {
        const NiPoint3& p = points[i];
        sum += p;
        low = NiPoint3(p.x < low.x ? p.x : low.x, p.y < low.y ? p.y : low.y, p.z < low.z ? p.z : low.z);
        high =
            NiPoint3(p.x > high.x ? p.x : high.x, p.y > high.y ? p.y : high.y, p.z > high.z ? p.z : high.z);
    }
    const NiPoint3 mean = sum / static_cast<float>(count);

    // The comparison is exact, so a side however thin but not zero goes on to the principal axes.
    // Points (0, 0, 0) and (4, 2, 0) agree in z and give centre (2, 1, 0) with extents 2, 1 and
    // 0.1.
    if (low.x == high.x || low.y == high.y || low.z == high.z)
    {
        m_kCenter = (low + high) * 0.5f;
        m_akAxis[0] = NiPoint3::UNIT_X;
        m_akAxis[1] = NiPoint3::UNIT_Y;
        m_akAxis[2] = NiPoint3::UNIT_Z;
        const NiPoint3 half = (high - low) * 0.5f;
        const float halves[3] = {half.x, half.y, half.z};
        for (int i = 0; i < 3; ++i)
            m_afExtent[i] = halves[i] > 0.0f ? halves[i] : kFlatExtent;
        return;
    }

    // Principal axes: the eigenvectors of the scatter about the mean.
    NiRotMatrix scatter;
    // The sums are not divided by count: scaling the matrix leaves its eigenvectors as they are.
    for (std::uint16_t i = 0; i < count; ++i)
    {
        const NiPoint3 d = points[i] - mean;
        const float row[3] = {d.x, d.y, d.z};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                scatter.m_afEntry[r][c] += row[r] * row[c];
    }
    NiPoint3 eigenvalues;
    NiRotMatrix rotation;
    scatter.EigenSolveSymmetric(eigenvalues, rotation);

    float minimum[3], maximum[3];
    for (int a = 0; a < 3; ++a)
    {
        m_akAxis[a] = rotation.GetRow(a);
        minimum[a] = maximum[a] = m_akAxis[a].Dot(points[0] - mean);
    }
    for (std::uint16_t i = 1; i < count; ++i)
    {
        const NiPoint3 d = points[i] - mean;
        for (int a = 0; a < 3; ++a)
        {
            const float projection = m_akAxis[a].Dot(d);
            if (projection < minimum[a])
                minimum[a] = projection;
            if (projection > maximum[a])
                maximum[a] = projection;
        }
    }
    // The mean need not lie midway between the extremes. Projections from -1 to 3 give extent 2
    // and move the centre by 1 along that axis.
    m_kCenter = mean;
    for (int a = 0; a < 3; ++a)
    {
        m_afExtent[a] = (maximum[a] - minimum[a]) * 0.5f;
        m_kCenter += m_akAxis[a] * ((minimum[a] + maximum[a]) * 0.5f);
    }
}

bool NiOrientedBox::operator==(const NiOrientedBox& o) const
{
    if (m_kCenter != o.m_kCenter)
        return false;
    for (int a = 0; a < 3; ++a)
    {
        if (m_akAxis[a] != o.m_akAxis[a] || m_afExtent[a] != o.m_afExtent[a])
            return false;
    }
    return true;
}

void NiOrientedBox::SaveBinary(NiSceneStream& stream) const
{
    m_kCenter.SaveBinary(stream);
    for (const NiPoint3& axis : m_akAxis)
        axis.SaveBinary(stream);
    stream.WriteFloats(m_afExtent, 3);
}

// Must read in the order SaveBinary writes.
void NiOrientedBox::LoadBinary(NiSceneStream& stream)
{
    m_kCenter.LoadBinary(stream);
    for (NiPoint3& axis : m_akAxis)
        axis.LoadBinary(stream);
    stream.ReadFloats(m_afExtent, 3);
}

NiBoxShape NiOrientedBox::GetCornerForm() const
{
    // Extents are half-lengths, hence the doubling. Extents 1, 2, 3 on the unit axes about the
    // origin give edges 2, 4, 6 long from corner (-1, -2, -3).
    const NiPoint3 edge0 = m_akAxis[0] * (2.0f * m_afExtent[0]);
    const NiPoint3 edge1 = m_akAxis[1] * (2.0f * m_afExtent[1]);
    const NiPoint3 edge2 = m_akAxis[2] * (2.0f * m_afExtent[2]);
    return NiBoxShape(m_kCenter - (edge0 + edge1 + edge2) * 0.5f, edge0, edge1, edge2);
}
