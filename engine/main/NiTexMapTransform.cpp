/*
 * Turns a translation, rotation, scale and centre into the 3x3 matrix that maps texture
 * coordinates, compares such transforms and streams them. Both constructors build the matrix at
 * once, while LoadBinary merely marks it out of date. GetMatrix does not rebuild, so a caller runs
 * UpdateMatrix after loading or after changing the public parameters.
 */
#include "engine/main/NiTexMapTransform.h"

#include <cmath>

#include "engine/main/NiSceneStream.h"

NiTexMapTransform::NiTexMapTransform()
{
    UpdateMatrix();
}

NiTexMapTransform::NiTexMapTransform(const NiFloatPair& translate, float rotate, const NiFloatPair& scale,
                                     const NiFloatPair& center, std::uint32_t method)
    : m_kTranslate(translate), m_fRotate(rotate), m_kScale(scale), m_kCenter(center), m_uiMethod(method)
{
    UpdateMatrix();
}

void NiTexMapTransform::UpdateMatrix()
{
    const float c = std::cos(m_fRotate);
    const float s = std::sin(m_fRotate);
    const float tx = m_kTranslate.u, ty = m_kTranslate.v;
    const float sx = m_kScale.u, sy = m_kScale.v;
    const float cx = m_kCenter.u, cy = m_kCenter.v;
    auto& m = m_afMatrix;
    // Scale comes first, then translation, then rotation about the centre, so scaling works from
    // the origin: scale 2 with the other defaults gives m[0][2] = 0.5 + (0 - 0.5) = 0.
    if (m_uiMethod == 0)
    {
        m[0][0] = c * sx;
        m[0][1] = -s * sy;
        m[0][2] = cx + c * (tx - cx) - s * (ty - cy);
        m[1][0] = s * sx;
        m[1][1] = c * sy;
        m[1][2] = cy + s * (tx - cx) + c * (ty - cy);
    }
    else if (m_uiMethod == 1)
    {
        // Here the scale comes last and works from the centre, the rotation turns the other way
        // and the u translation is negated: scale 2 with the other defaults gives m[0][2] = 0.5 +
        // 2 * -0.5 = -0.5.
        const float h = -(tx + cx);
        m[0][0] = c * sx;
        m[0][1] = s * sx;
        m[0][2] = cx + sx * (c * h + s * (ty - cy));
        m[1][0] = -s * sy;
        m[1][1] = c * sy;
        m[1][2] = cy + sy * (c * (ty - cy) - s * h);
    }
    if (m_uiMethod <= 1)
    {
        m[2][0] = 0.0f;
        m[2][1] = 0.0f;
        m[2][2] = 1.0f;
    }
    m_ucDirty = 0;
}

// The matrix and the dirty flag are derived and stay out of the comparison.
bool NiTexMapTransform::operator!=(const NiTexMapTransform& o) const
{
    return m_fRotate != o.m_fRotate || m_kTranslate != o.m_kTranslate || m_kScale != o.m_kScale ||
           m_uiMethod != o.m_uiMethod || m_kCenter != o.m_kCenter;
}

void NiTexMapTransform::LoadBinary(NiSceneStream& stream)
{
    m_kTranslate.LoadBinary(stream);
    m_kScale.LoadBinary(stream);
    stream.ReadFloat(m_fRotate);
    stream.ReadU32(m_uiMethod);
    m_kCenter.LoadBinary(stream);
    m_ucDirty = 1;
}

void NiTexMapTransform::SaveBinary(NiSceneStream& stream) const
{
    m_kTranslate.SaveBinary(stream);
    m_kScale.SaveBinary(stream);
    stream.WriteFloat(m_fRotate);
    stream.WriteU32(m_uiMethod);
    m_kCenter.SaveBinary(stream);
}

const NiTexMapTransform& NiTexMapTransform::GetDefault()
{
    static const NiTexMapTransform s_default;
    return s_default;
}
