#pragma once
// Scene-graph pieces for the tests: a drawable leaf with a bound of its own, a light-like
// effect that streams, and a camera wired to a recording renderer.
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiDynamicEffect.h"
#include "engine/main/NiTriShape.h"

class RecordingRenderer;

namespace scenetest
{
// A named shape whose world bound is its model bound placed in the world.
class TestShape : public NiTriShape
{
    NI_DECLARE_CLASS_INFO

public:
    TestShape(const char* name, const NiBoundSphere& modelBound);

    NiBoundSphere m_kModelBound;
    void ComputeWorldBound() override;
};

// An effect of a chosen type ("TestEffect"; the create function is registered on first
// use of MakeEffect or RegisterTestEffect).
class TestEffect : public NiDynamicEffect
{
    NI_DECLARE_CLASS_INFO

public:
    int m_iType = NiDynamicEffect::POINT_LIGHT;
    int GetEffectType() const override { return m_iType; }
    NiObject* MakeClone(NiCloneContext& context) override;
};
void RegisterTestEffect();
TestEffect* MakeEffect(const char* name, int type = NiDynamicEffect::POINT_LIGHT);

// An alpha property with blending on or off.
NiProperty* MakeAlpha(bool blending);
} // namespace scenetest
