#include "base/graphics/GraphicObjectKFM.h"

#include <cmath>

#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicDataEntry.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/main/NiAVObject.h"

namespace
{
// Stand, walk, run, turn left and right, the five idles: resident when not all are preloaded.
constexpr int32 kResidentSequences[] = {110, 114, 121, 111, 112, 440, 441, 442, 443, 444};
} // namespace

GraphicObjectKFM::GraphicObjectKFM(const WString& folder, const WString& name) : GraphicObject(folder, name) {}

GraphicObjectKFM::~GraphicObjectKFM() = default;

NiCharacterAnimator* GraphicObjectKFM::GetActorManager() const
{
    return m_spActorManager;
}

bool GraphicObjectKFM::Build(GraphicDataEntry* entry, const WString& /*normalMapName*/)
{
    if (!entry || !entry->m_ActorManager)
        return false;
    m_spActorManager = entry->m_ActorManager->Clone();
    if (!m_spActorManager)
        return false;
    if (!GRAPHICDATA()->m_PreloadAnimation)
        for (const int32 code : kResidentSequences)
            m_spActorManager->LoadSequence(code, true, nullptr);
    m_spRoot = m_spActorManager->GetModelRoot();
    if (!m_spRoot)
        return false;
    CollectGeometry();
    m_uiChangeFlags |= kChangePlacement | kChangePush | kChangeEffects | kChangeProperties;
    return true;
}

void GraphicObjectKFM::Update(float time, NiCamera* camera)
{
    GraphicObject::Update(time, camera);
    if (!m_spActorManager || !m_spRoot)
        return;
    const bool pushed = (m_uiChangeFlags & (kChangeAttachedPlacement | kChangePush)) != 0;
    if (pushed || !(m_uiFlags & (kFlagPreparingPass | kFlagDrawnPreviousNormal)))
        m_uiChangeFlags |= kChangeAttachedPlacement;
    else
        m_uiChangeFlags &= ~kChangeAttachedPlacement;
    m_uiChangeFlags |= kChangeUpdated;
    if (m_uiChangeFlags & kChangePlacement)
    {
        if (!m_bRotationIsMatrix)
            m_kRotation.FromAnglesZYX(m_kAngles.z, m_kAngles.y, m_kAngles.x);
        m_spRoot->SetTranslate(m_kPosition);
        m_spRoot->SetRotate(m_kRotation);
        m_spRoot->SetScale(std::fabs(m_fScale));
        m_uiChangeFlags &= ~kChangePlacement;
    }
    m_iLodLevel = 0;
    // The model's controllers blend the sequences the actor manager has playing.
    m_spRoot->Update(m_fTime * m_fTimeScale, true);
    RefreshChangedStates();
}

void GraphicObjectKFM::AdvanceAnimation(float time)
{
    if (m_spActorManager)
        m_spActorManager->Update(time * m_fTimeScale);
}
