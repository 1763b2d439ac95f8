/*
 * Builds the node trees and keyed clips that animation tests share, and reads back what a sequence
 * handed to its blends. A clip is put together from the smaller builders, with one newly made
 * controller for each bone name. The names given to a clip have to match node names, such as those
 * of the skeleton, for its records to find their targets.
 */
#include "SequenceTestSupport.h"

#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/NiBlendInterpolator.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiNode.h"

namespace animtest
{
NiRefPtr<NiNode> MakeSkeleton()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Root");
    auto* hip = new NiNode;
    hip->SetName("Hip");
    auto* leg = new NiNode;
    leg->SetName("Leg");
    root->AttachChild(hip);
    hip->AttachChild(leg);
    return root;
}

NiTransformController* MoveController(float x0, float x1)
{
    auto* data = new NiTransformData;
    data->ReplacePosKeys(MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {{{0.0f}, {x0, 0, 0}}, {{1.0f}, {x1, 0, 0}}}), 2,
                         LINKEY);
    auto* controller = new NiTransformController;
    controller->SetInterpolatorAt(new NiTransformInterpolator(data), 0);
    return controller;
}

NiTextKeyExtraData* MakeTextKeys(std::initializer_list<std::pair<float, const char*>> keys)
{
    std::vector<NiTextKey> made;
    // The vector only lives for this call, so SetKeys must take its keys over before returning.
    for (const auto& [time, name] : keys)
        made.emplace_back(time, name);
    auto* extra = new NiTextKeyExtraData;
    extra->SetKeys(made.data(), static_cast<std::uint32_t>(made.size()));
    return extra;
}

NiRefPtr<NiControllerSequence> MakeClip(const char* name, std::initializer_list<const char*> bones, float x0,
                                        float x1, NiControllerSequence::CycleType cycle)
{
    NiRefPtr<NiControllerSequence> clip =
        new NiControllerSequence(name, static_cast<std::uint32_t>(bones.size()), 1);
    for (const char* bone : bones)
    {
        // A separate controller per bone, with the local reference held for this pass alone. What
        // the clip needs from it has to be kept by AddController.
        NiRefPtr<NiTransformController> controller = MoveController(x0, x1);
        EXPECT_TRUE(clip->AddController(bone, controller));
    }
    clip->SetBeginKeyTime(0.0f);
    clip->SetEndKeyTime(1.0f);
    clip->SetCycleType(cycle);
    clip->SetTextKeys(MakeTextKeys({{0.0f, "start"}, {1.0f, "end"}}));
    return clip;
}

// The checks run from record to blend to item, each guarding the next dereference. On false, item
// is left as the caller passed it.
bool ReadBlendItem(const NiControllerSequence& sequence, std::uint32_t index, BlendItem& item)
{
    const NiControllerSequence::InterpRecord* record = sequence.GetRecord(index);
    if (!record || !record->m_pkBlend || record->m_pkBlend->GetInterpCount() < 2)
        return false;
    const NiBlendInterpolator::Item* found = record->m_pkBlend->GetItem(record->m_ucBlendIndex);
    if (!found)
        return false;
    item = {found->m_fWeight, found->m_fEaseSpinner, found->m_fTime};
    return true;
}
} // namespace animtest
