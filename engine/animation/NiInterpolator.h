#pragma once
// Base of the objects that compute an animated value of one kind (transform, colour,
// point, quaternion, float or Boolean) for a time. Controllers and sequences ask for it
// each frame; an evaluation that produces no value returns false and the caller leaves
// its target unchanged.
#include "engine/main/NiObject.h"

class NiAVObjectPalette;
class NiColorA;
class NiPoint3;
class NiQuatTransform;
class NiRotQuat;

class NiInterpolator : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiInterpolator();

    // Each writes the value at time and returns true when there is one. target is the
    // object the caller animates (may be null; only kinds that look at other objects use it).
    virtual bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value);
    virtual bool EvaluateColor(float time, NiObject* target, NiColorA& value);
    virtual bool EvaluatePoint3(float time, NiObject* target, NiPoint3& value);
    virtual bool EvaluateQuaternion(float time, NiObject* target, NiRotQuat& value);
    virtual bool EvaluateFloat(float time, NiObject* target, float& value);
    virtual bool EvaluateBool(float time, NiObject* target, bool& value);
    // A concrete kind answers true to the one of its value kind.
    virtual bool YieldsBool() const { return false; }
    virtual bool YieldsFloat() const { return false; }
    virtual bool YieldsQuaternion() const { return false; }
    virtual bool YieldsPoint3() const { return false; }
    virtual bool YieldsColor() const { return false; }
    virtual bool YieldsTransform() const { return false; }
    // Drops key data that cannot change the result.
    virtual void FoldConstantKeys() {}
    // The times the keys cover; (0, 0) when there are none.
    virtual void GetTimeSpan(float& begin, float& end) const;
    // Makes sure keys exist at both times.
    virtual void AddSpanEndKeys(float, float) {}
    // A new interpolator restricted to [begin, end] (null when the kind cannot be cut);
    // here a clone with its dependencies released.
    virtual NiInterpolator* CopyForSpan(float begin, float end);
    // Binds targets known by name from the palette; turns them back into names.
    virtual bool BindDependencies(NiAVObjectPalette*) { return true; }
    virtual bool ReleaseDependencies() { return true; }
    // Evaluate even when the controller's time has not changed.
    virtual bool NeedsEveryFrame() const { return false; }

    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiInterpolator* clone, NiCloneContext& context);

    // Time of the last value computed; -FLT_MAX until then.
    float m_fCachedTime;
};
