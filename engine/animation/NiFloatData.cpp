/*
 * Clones a float key holder by creating a new one and copying the members.
 */
#include "engine/animation/NiFloatData.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatData, NiObject)

NiObject* NiFloatData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFloatData;
    CopyMembers(clone, context);
    return clone;
}
