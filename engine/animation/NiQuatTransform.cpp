/*
 * Combines, inverts, loads and saves transforms whose parts may each be missing. The combining and
 * inverting functions share one pattern: the result starts entirely invalid from the default
 * constructor, and a part is written only if the operands have it, so a missing part carries
 * through. Operator* and Inverse let rotation and scale act on the translation, while the Partwise
 * functions and Relative handle each part by itself.
 */
#include "engine/animation/NiQuatTransform.h"

#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NiQuatTransform::NiQuatTransform()
{
    MakeInvalid();
}

NiQuatTransform::NiQuatTransform(const NiPoint3& translate, const NiRotQuat& rotate, float scale)
    : m_kTranslate(translate), m_kRotate(rotate), m_fScale(scale)
{
}

void NiQuatTransform::MakeTranslateInvalid()
{
    m_kTranslate = NiPoint3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

void NiQuatTransform::MakeRotateInvalid()
{
    m_kRotate = NiRotQuat(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
}

void NiQuatTransform::MakeInvalid()
{
    MakeTranslateInvalid();
    MakeRotateInvalid();
    MakeScaleInvalid();
}

// The other components keep what they held, so a part must be judged by its marker component
// alone.
void NiQuatTransform::MarkFailed()
{
    m_kTranslate.x = -FLT_MAX;
    m_kRotate.x = -FLT_MAX;
    m_fScale = -FLT_MAX;
}

NiQuatTransform NiQuatTransform::operator*(const NiQuatTransform& o) const
{
    NiQuatTransform result;
    if (IsScaleValid() && o.IsScaleValid())
        result.m_fScale = m_fScale * o.m_fScale;
    if (IsRotateValid() && o.IsRotateValid())
    {
        result.m_kRotate = m_kRotate * o.m_kRotate;
        result.m_kRotate.Normalize();
    }
    if (IsTranslateValid() && o.IsTranslateValid())
    {
        // Rotation and scale act on o's translation only if both operands have that part;
        // otherwise identity and 1 stand in. With scale 2, no turn, and translations 1 and 3 along
        // x the result is 7, or 4 if o has no scale.
        NiRotMatrix rotation = NiRotMatrix::IDENTITY;
        if (IsRotateValid() && o.IsRotateValid())
            m_kRotate.ToRotation(rotation);
        const float k = IsScaleValid() && o.IsScaleValid() ? m_fScale : 1.0f;
        result.m_kTranslate = m_kTranslate + (rotation * o.m_kTranslate) * k;
    }
    return result;
}

NiQuatTransform NiQuatTransform::Inverse() const
{
    NiQuatTransform result;
    if (IsScaleValid())
        result.m_fScale = 1.0f / m_fScale;
    // The conjugate is the inverse only for a unit quaternion. It must be set before the
    // translation, which is turned by it below.
    if (IsRotateValid())
        result.m_kRotate = NiRotQuat::Conjugate(m_kRotate);
    if (IsTranslateValid())
    {
        NiRotMatrix rotation = NiRotMatrix::IDENTITY;
        if (IsRotateValid())
            result.m_kRotate.ToRotation(rotation);
        // With scale 2, translation 6 and no rotation this gives -3, and 6 + 2 * -3 is 0 again.
        const float c = IsScaleValid() ? 1.0f / m_fScale : 1.0f;
        result.m_kTranslate = (rotation * -m_kTranslate) * c;
    }
    return result;
}

// Unlike in Inverse, the translation is neither turned nor scaled: scale 2 and translation 6 give
// -6.
NiQuatTransform NiQuatTransform::PartwiseInverse() const
{
    NiQuatTransform result;
    if (IsTranslateValid())
        result.m_kTranslate = -m_kTranslate;
    if (IsRotateValid())
        result.m_kRotate = NiRotQuat::Conjugate(m_kRotate);
    if (IsScaleValid())
        result.m_fScale = 1.0f / m_fScale;
    return result;
}

NiQuatTransform NiQuatTransform::PartwiseSum(const NiQuatTransform& a, const NiQuatTransform& b)
{
    NiQuatTransform result;
    if (a.IsTranslateValid() && b.IsTranslateValid())
        result.m_kTranslate = a.m_kTranslate + b.m_kTranslate;
    if (a.IsRotateValid() && b.IsRotateValid())
    {
        result.m_kRotate = a.m_kRotate * b.m_kRotate;
        result.m_kRotate.Normalize();
    }
    if (a.IsScaleValid() && b.IsScaleValid())
        result.m_fScale = a.m_fScale * b.m_fScale;
    return result;
}

// Going from scale 2 to 6 gives 3, and from translation 1 to 5 gives 4. For parts that both have,
// PartwiseSum(a, result) leads back to b.
NiQuatTransform NiQuatTransform::Relative(const NiQuatTransform& a, const NiQuatTransform& b)
{
    return PartwiseSum(a.PartwiseInverse(), b);
}

// Two transforms that lack the same part can still differ, since the components beside the marker
// are compared as well.
bool NiQuatTransform::operator==(const NiQuatTransform& o) const
{
    return m_kTranslate == o.m_kTranslate && m_kRotate == o.m_kRotate && m_fScale == o.m_fScale;
}

void NiQuatTransform::LoadBinary(NiSceneStream& stream)
{
    m_kTranslate.LoadBinary(stream);
    m_kRotate.LoadBinary(stream);
    stream.ReadFloat(m_fScale);
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 110))
        return;
    // Preset to 1, so a byte that is not filled in leaves its part as loaded.
    std::uint8_t valid[3] = {1, 1, 1};
    stream.Read(valid, 3);
    if (!valid[0])
        m_kTranslate.x = -FLT_MAX;
    if (!valid[1])
        m_kRotate.x = -FLT_MAX;
    if (!valid[2])
        m_fScale = -FLT_MAX;
}

void NiQuatTransform::SaveBinary(NiSceneStream& stream)
{
    m_kTranslate.SaveBinary(stream);
    m_kRotate.SaveBinary(stream);
    stream.WriteFloat(m_fScale);
}

void NiQuatTransform::DescribeFields(NiViewerStringArray& strings) const
{
    strings.Add(NewViewerTitleString("NiQuatTransform"));
    strings.Add(m_kTranslate.ViewerString("m_kTranslate"));
    strings.Add(m_kRotate.ViewerString("m_kRotate"));
    strings.Add(NewViewerFloatString("m_fScale", m_fScale));
}
