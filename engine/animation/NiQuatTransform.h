#pragma once
// Animated transform of one object. Each part may be invalid (not animated): the
// translation and the rotation when their x is -FLT_MAX, the scale when it is -FLT_MAX.
#include <cfloat>

#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotQuat.h"

class NiQuatTransform
{
public:
    // All three parts invalid.
    NiQuatTransform();
    NiQuatTransform(const NiPoint3& translate, const NiRotQuat& rotate, float scale);

    bool IsTranslateValid() const { return m_kTranslate.x != -FLT_MAX; }
    bool IsRotateValid() const { return m_kRotate.x != -FLT_MAX; }
    bool IsScaleValid() const { return m_fScale != -FLT_MAX; }
    bool IsTransformInvalid() const { return !IsTranslateValid() && !IsRotateValid() && !IsScaleValid(); }

    const NiPoint3& GetTranslate() const { return m_kTranslate; }
    const NiRotQuat& GetRotate() const { return m_kRotate; }
    float GetScale() const { return m_fScale; }
    void SetTranslate(const NiPoint3& translate) { m_kTranslate = translate; }
    void SetRotate(const NiRotQuat& rotate) { m_kRotate = rotate; }
    void SetScale(float scale) { m_fScale = scale; }

    void MakeTranslateInvalid();
    void MakeRotateInvalid();
    void MakeScaleInvalid() { m_fScale = -FLT_MAX; }

    bool operator==(const NiQuatTransform& o) const;

private:
    NiPoint3 m_kTranslate;
    NiRotQuat m_kRotate;
    float m_fScale;
};
