/*
 * Implements small scene objects whose bound or effect type a test picks directly. MakeEffect
 * registers the create function before it builds an effect, so effects made through it can be
 * loaded from a stream.
 */
#include "SceneTestSupport.h"

#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiSceneStream.h"

namespace scenetest
{
NI_IMPLEMENT_CLASS_INFO(TestShape, NiTriShape)
NI_IMPLEMENT_CLASS_INFO(TestEffect, NiDynamicEffect)

TestShape::TestShape(const char* name, const NiBoundSphere& modelBound) : m_kModelBound(modelBound)
{
    SetName(name);
}

void TestShape::ComputeWorldBound()
{
    // Reads the world placement, which must be up to date by then.
    NiBoundSphere bound;
    bound.Transform(m_kModelBound, GetWorldPlacement());
    SetWorldBound(bound);
}

NiObject* TestEffect::MakeClone(NiCloneContext& context)
{
    auto* clone = new TestEffect;
    CopyMembers(clone, context);
    // The inherited CopyMembers does not know this field; without the line a clone would fall back
    // to POINT_LIGHT.
    clone->m_iType = m_iType;
    return clone;
}

void RegisterTestEffect()
{
    NiSceneStream::RegisterCreateFunction("TestEffect", []() -> NiObject* { return new TestEffect; });
}

TestEffect* MakeEffect(const char* name, int type)
{
    RegisterTestEffect();
    auto* effect = new TestEffect;
    effect->SetName(name);
    effect->m_iType = type;
    return effect;
}

NiProperty* MakeAlpha(bool blending)
{
    auto* alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(blending);
    return alpha;
}
} // namespace scenetest
