#pragma once
// Animated transform of one object: translation, rotation and uniform scale. Each part
// may be invalid (not animated): the translation and the rotation when their x is
// -FLT_MAX, the scale when it is -FLT_MAX. A default transform is entirely invalid.
#include <cfloat>

#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotQuat.h"

class NiSceneStream;
class NiViewerStringArray;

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
    // Part 0 translation, 1 rotation, 2 scale (the channel order of the transform
    // interpolators); false for any other.
    bool IsPartValid(int part) const
    {
        return part == 0 ? IsTranslateValid() : part == 1 ? IsRotateValid() : part == 2 && IsScaleValid();
    }

    const NiPoint3& GetTranslate() const { return m_kTranslate; }
    const NiRotQuat& GetRotate() const { return m_kRotate; }
    float GetScale() const { return m_fScale; }
    void SetTranslate(const NiPoint3& translate) { m_kTranslate = translate; }
    void SetRotate(const NiRotQuat& rotate) { m_kRotate = rotate; }
    void SetScale(float scale) { m_fScale = scale; }

    // Every component of the part becomes -FLT_MAX.
    void MakeTranslateInvalid();
    void MakeRotateInvalid();
    void MakeScaleInvalid() { m_fScale = -FLT_MAX; }
    void MakeInvalid();
    // Only the marker components (translation x, rotation x, scale) become -FLT_MAX: the
    // way an evaluation that produced nothing leaves its output.
    void MarkFailed();

    // this x o: scales multiplied, rotations multiplied and normalised, o's translation
    // turned and scaled by this one and added; a part is invalid when it is in either.
    NiQuatTransform operator*(const NiQuatTransform& o) const;
    // The transform that undoes this one (invalid parts stay invalid).
    NiQuatTransform Inverse() const;
    // Negated translation, conjugate rotation, reciprocal scale.
    NiQuatTransform PartwiseInverse() const;
    // Translations added, rotations multiplied (a then b) and normalised, scales multiplied.
    static NiQuatTransform PartwiseSum(const NiQuatTransform& a, const NiQuatTransform& b);
    // From a to b: PartwiseSum(a.PartwiseInverse(), b).
    static NiQuatTransform Relative(const NiQuatTransform& a, const NiQuatTransform& b);

    // Exact, component by component.
    bool operator==(const NiQuatTransform& o) const;
    bool operator!=(const NiQuatTransform& o) const { return !(*this == o); }

    // Translation, rotation (w, x, y, z) and scale; files before 10.1.0.110 add one
    // validity byte per part (0 makes its marker component -FLT_MAX). Saving snaps tiny
    // rotation components to 0.
    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream);
    void DescribeFields(NiViewerStringArray& strings) const;

private:
    NiPoint3 m_kTranslate;
    NiRotQuat m_kRotate;
    float m_fScale;
};
