/*
 * Owns two independent arrays of control point components, one of floats and one of quantised
 * 16-bit values, and evaluates channels out of them. A channel is addressed by a handle, the index
 * of its first component, and its points lie one after another from there. Evaluation checks the
 * bounds, gets four weights from the basis and blends four neighbouring points component by
 * component; the compact form first expands the quantised values. The bounds check and saving rely
 * on each count matching its array.
 */
#include "engine/animation/NiBSplineData.h"

#include <bit>
#include <cstring>

#include "engine/animation/NiBSplineBasisData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineData, NiObject)

namespace
{
// 1 / 32767 as the quantised values are scaled.
constexpr float kCompactScale = std::bit_cast<float>(0x38000100u);

// Elements are copied as raw bytes, so T must be trivially copyable. Null or empty input gives
// null, which the setters turn into a count of 0.
template <class T> T* CopyArray(const T* values, std::uint32_t count)
{
    if (!values || count == 0)
        return nullptr;
    T* copy = new T[count];
    std::memcpy(copy, values, std::size_t{count} * sizeof(T));
    return copy;
}
} // namespace

NiBSplineData::~NiBSplineData()
{
    delete[] m_pafControlPoints;
    delete[] m_pasCompactControlPoints;
}

void NiBSplineData::SetControlPoints(const float* points, std::uint32_t count)
{
    // Copying before freeing lets a caller pass this object's own array, and leaves the old data
    // in place if the allocation throws.
    float* copy = CopyArray(points, count);
    delete[] m_pafControlPoints;
    m_pafControlPoints = copy;
    m_uiControlPointCount = copy ? count : 0;
}

void NiBSplineData::SetCompactControlPoints(const std::int16_t* points, std::uint32_t count)
{
    std::int16_t* copy = CopyArray(points, count);
    delete[] m_pasCompactControlPoints;
    m_pasCompactControlPoints = copy;
    m_uiCompactControlPointCount = copy ? count : 0;
}

bool NiBSplineData::HoldsChannel(std::uint32_t handle, std::uint32_t dimension, std::uint32_t numControlPoints,
                                 bool compact) const
{
    // The handle counts components, not points: handle 10 with 6 points of dimension 3 needs 28
    // components. The sum is made in 64 bits so that a handle near the 32-bit maximum cannot wrap
    // round and pass.
    const std::uint64_t size = compact ? m_uiCompactControlPointCount : m_uiControlPointCount;
    return dimension >= 1 && dimension <= 4 &&
           std::uint64_t{handle} + std::uint64_t{numControlPoints} * dimension <= size;
}

bool NiBSplineData::EvaluateControlPoints(float u, float* values, std::uint32_t dimension, NiBSplineBasisData* basis,
                                          std::uint32_t handle) const
{
    // Below 4 control points the basis still reports points 0 to 3, which would reach beyond the
    // channel, so such a basis is refused. On false, the output values are left untouched.
    if (!basis || basis->GetNumControlPoints() < 4 ||
        !HoldsChannel(handle, dimension, basis->GetNumControlPoints(), false))
        return false;
    std::int32_t first = 0;
    std::int32_t last = 0;
    const float* weights = basis->ComputeBasis(u, first, last);
    // With handle 10, dimension 3 and first = 1, the blend reads components 13 to 24.
    const float* points = m_pafControlPoints + handle + std::size_t(first) * dimension;
    for (std::uint32_t k = 0; k < dimension; ++k)
    {
        float sum = 0.0f;
        for (std::uint32_t j = 0; j < 4; ++j)
            sum = sum + weights[j] * points[j * dimension + k];
        values[k] = sum;
    }
    return true;
}

bool NiBSplineData::EvaluateCompactControlPoints(float u, float* values, std::uint32_t dimension,
                                                 NiBSplineBasisData* basis, std::uint32_t handle, float offset,
                                                 float halfRange) const
{
    if (!basis || basis->GetNumControlPoints() < 4 ||
        !HoldsChannel(handle, dimension, basis->GetNumControlPoints(), true))
        return false;
    std::int32_t first = 0;
    std::int32_t last = 0;
    const float* weights = basis->ComputeBasis(u, first, last);
    const std::int16_t* compact = m_pasCompactControlPoints + handle + std::size_t(first) * dimension;
    // Room for four points of four components, the largest dimension HoldsChannel accepts.
    float points[16];
    // With offset 5 and half range 2, a stored 32767 expands to about 7, 0 to 5 and -32767 to
    // about 3.
    for (std::uint32_t c = 0; c < 4 * dimension; ++c)
        points[c] = offset + halfRange * (static_cast<float>(compact[c]) * kCompactScale);
    for (std::uint32_t k = 0; k < dimension; ++k)
    {
        float sum = 0.0f;
        for (std::uint32_t j = 0; j < 4; ++j)
            sum = sum + weights[j] * points[j * dimension + k];
        values[k] = sum;
    }
    return true;
}

NiObject* NiBSplineData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineData;
    CopyMembers(clone, context);
    // The clone gets its own copies of both arrays, since each object's destructor frees what it
    // holds.
    clone->SetControlPoints(m_pafControlPoints, m_uiControlPointCount);
    clone->SetCompactControlPoints(m_pasCompactControlPoints, m_uiCompactControlPointCount);
    return clone;
}

void NiBSplineData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    // Old arrays are dropped first, so a zero or refused count leaves that array null with a count
    // of 0.
    SetControlPoints(nullptr, 0);
    SetCompactControlPoints(nullptr, 0);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // The count comes from the stream, so it is checked against the element size before memory is
    // allocated for it.
    if (count && stream.CheckCount(count, 4))
    {
        m_pafControlPoints = new float[count];
        m_uiControlPointCount = count;
        stream.Read(m_pafControlPoints, std::size_t{count} * 4);
    }
    count = 0;
    stream.ReadU32(count);
    if (count && stream.CheckCount(count, 2))
    {
        m_pasCompactControlPoints = new std::int16_t[count];
        m_uiCompactControlPointCount = count;
        stream.Read(m_pasCompactControlPoints, std::size_t{count} * 2);
    }
}

void NiBSplineData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    // Both counts are written even when 0, because LoadBinary reads them unconditionally.
    stream.WriteU32(m_uiControlPointCount);
    if (m_uiControlPointCount)
        stream.Write(m_pafControlPoints, std::size_t{m_uiControlPointCount} * 4);
    stream.WriteU32(m_uiCompactControlPointCount);
    if (m_uiCompactControlPointCount)
        stream.Write(m_pasCompactControlPoints, std::size_t{m_uiCompactControlPointCount} * 2);
}

bool NiBSplineData::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBSplineData*>(other);
    return m_uiControlPointCount == o->m_uiControlPointCount &&
           m_uiCompactControlPointCount == o->m_uiCompactControlPointCount;
}

void NiBSplineData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineData"));
    strings.Add(NewViewerUIntString("m_uiControlPointCount", m_uiControlPointCount));
    strings.Add(NewViewerUIntString("m_uiCompactControlPointCount", m_uiCompactControlPointCount));
}
