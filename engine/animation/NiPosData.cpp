/*
 * Ties NiPosData into the runtime class system and clones it through CopyMembers.
 */
#include "engine/animation/NiPosData.h"

NI_IMPLEMENT_CLASS_INFO(NiPosData, NiObject)

NiObject* NiPosData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPosData;
    CopyMembers(clone, context);
    return clone;
}
