#pragma once
// Base of the objects that compute an animated value for a time.
#include "engine/main/NiObject.h"

class NiQuatTransform;

class NiInterpolator : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiInterpolator();

    // Writes the transform at time into value; false when none was produced. target
    // is the object the caller animates (may be null).
    virtual bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value);
    virtual bool YieldsTransform() const { return false; }

protected:
    void CopyMembers(NiInterpolator* clone, NiCloneContext& context);

    // Time of the last value computed; -FLT_MAX until then.
    float m_fCachedTime;
};
