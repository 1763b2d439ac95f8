#pragma once
// Turns an object so that one of its local axes points at another object of the scene.
// The result is a transform whose rotation aims the object; optional sub-interpolators
// give its translation, a roll about the aim and its scale. It evaluates every frame,
// since the object looked at moves independently of any keys. The object looked at is
// held by a plain pointer and by name, so that a copy can be bound to another scene.
#include <cstdint>

#include "engine/animation/NiInterpolator.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/main/NiRefPtr.h"

class NiAVObject;
class NiRotMatrix;

class NiLookAtInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    enum Flags : std::uint16_t
    {
        FLIP_MASK = 0x0001,
        AXIS_MASK = 0x0006,
        AXIS_POS = 1,
    };
    enum Axis : int
    {
        X = 0,
        Y = 1,
        Z = 2,
    };
    enum SubInterpolator : int
    {
        TRANSLATE = 0,
        ROLL = 1,
        SCALE = 2,
    };

    // No object to look at, axis X, no flip.
    NiLookAtInterpolator();
    NiLookAtInterpolator(NiAVObject* lookAt, Axis axis, bool flip);
    ~NiLookAtInterpolator() override;
    NiLookAtInterpolator(const NiLookAtInterpolator&) = delete;
    NiLookAtInterpolator& operator=(const NiLookAtInterpolator&) = delete;

    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t flags) { m_usFlags = flags; }
    bool GetFlip() const { return (m_usFlags & FLIP_MASK) != 0; }
    int GetAxis() const { return (m_usFlags & AXIS_MASK) >> AXIS_POS; }
    NiAVObject* GetLookAt() const { return m_pkLookAt; }
    void SetLookAt(NiAVObject* lookAt) { m_pkLookAt = lookAt; }
    const char* GetLookAtName() const { return m_pcLookAtName; }
    // Stores a copy (null clears the name).
    void SetLookAtName(const char* name);
    NiInterpolator* GetSubInterpolator(SubInterpolator which) const { return m_aspInterps[which]; }
    void SetSubInterpolator(SubInterpolator which, NiInterpolator* interpolator) { m_aspInterps[which] = interpolator; }
    const NiQuatTransform& GetTransformValue() const { return m_kTransformValue; }

    // The local rotation that points axis (0 X, 1 Y, 2 Z) of an object at position at the
    // point lookAt (world positions; parentRotate is the parent's world rotation), away
    // from it unless flip. False (identity) when the two are closer than about 0.03.
    static bool ComputeAim(const NiPoint3& position, const NiPoint3& lookAt, const NiRotMatrix& parentRotate,
                           int axis, bool flip, NiRotMatrix& local);
    // The same for a scene object at local position under its parent (a root when it has
    // none, or when turned is no scene object).
    static bool ComputeAim(const NiObject* turned, const NiPoint3& localPosition, const NiAVObject& lookAt,
                           int axis, bool flip, NiRotMatrix& local);
    // Whether two objects looked at are equal. Comparing an object can lead back to the
    // same pair (an object looking at a node above it); such a pair counts as equal there.
    static bool LookAtEqual(const NiAVObject* a, const NiAVObject* b);
    // The copy of an object looked at that the same cloning made, else the object itself.
    static NiAVObject* CopyOfLookAt(const NiCloneContext& context, NiAVObject* lookAt);

    // target is the object being turned.
    bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value) override;
    bool YieldsTransform() const override { return true; }
    bool NeedsEveryFrame() const override { return true; }
    void FoldConstantKeys() override;
    // The union of the sub-interpolators' spans that are not empty.
    void GetTimeSpan(float& begin, float& end) const override;
    void AddSpanEndKeys(float begin, float end) override;
    NiInterpolator* CopyForSpan(float begin, float end) override;
    bool BindDependencies(NiAVObjectPalette* palette) override;
    // Keeps the object's name and forgets the object; without an object, keeps the name
    // and answers whether there is one.
    bool ReleaseDependencies() override;

    // The copy has no name; it looks at the copy of the object when the same cloning made one.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiLookAtInterpolator* clone, NiCloneContext& context);

private:
    // Marks the output and the value invalid and answers false.
    bool Fail(NiQuatTransform& value);

    std::uint16_t m_usFlags = 0;
    NiAVObject* m_pkLookAt = nullptr;
    char* m_pcLookAtName = nullptr;
    NiQuatTransform m_kTransformValue;
    NiRefPtr<NiInterpolator> m_aspInterps[3];
};
