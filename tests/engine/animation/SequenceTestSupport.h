#pragma once
// Small animated models for the sequence and manager tests: a three-node skeleton and
// clips that move its bones along x.
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/animation/NiControllerSequence.h"
#include "engine/main/NiRefPtr.h"

class NiBlendInterpolator;
class NiNode;
class NiTextKeyExtraData;
class NiTransformController;

namespace animtest
{
// "Root" -> "Hip" -> "Leg".
NiRefPtr<NiNode> MakeSkeleton();
// A transform controller whose interpolator moves x from x0 at 0 s to x1 at 1 s.
NiTransformController* MoveController(float x0, float x1);
// Keys as (time, name).
NiTextKeyExtraData* MakeTextKeys(std::initializer_list<std::pair<float, const char*>> keys);
// One record per bone moving from x0 to x1 over [0, 1], the keys "start" 0 and "end" 1.
NiRefPtr<NiControllerSequence> MakeClip(const char* name, std::initializer_list<const char*> bones, float x0,
                                        float x1, NiControllerSequence::CycleType cycle = NiControllerSequence::LOOP);

// What a sequence last gave the blend of record index: weight, ease spinner and time.
struct BlendItem
{
    float weight;
    float ease;
    float time;
};
// False when the record is not attached to a blend with more than one item.
bool ReadBlendItem(const NiControllerSequence& sequence, std::uint32_t index, BlendItem& item);
} // namespace animtest
