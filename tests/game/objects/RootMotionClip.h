#pragma once
// A clip that holds a model's root at one pose from 0 to its length: the least animation a
// graphic needs to carry a root motion path.
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

namespace rootmotiontest
{
inline NiRefPtr<NiControllerSequence> HoldingClip(const char* name, const char* root, const NiPoint3& at,
                                                  float length)
{
    NiRefPtr<NiControllerSequence> clip = new NiControllerSequence(name, 1, 1);
    NiControllerSequence::IDTag tag;
    tag.m_spPalette = clip->GetPalette();
    tag.m_uiNodeName = tag.m_spPalette->AddString(root);
    tag.m_uiCtlrType = tag.m_spPalette->AddString("NiTransformController");
    const NiQuatTransform pose(at, NiRotQuat(1.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    clip->AddInterpolatorRecord(new NiTransformInterpolator(pose), tag);
    clip->SetBeginKeyTime(0.0f);
    clip->SetEndKeyTime(length);
    return clip;
}
} // namespace rootmotiontest
