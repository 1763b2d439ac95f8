/*
 * Clones a colour key holder by having the inherited CopyMembers fill a new object.
 */
#include "engine/animation/NiColorData.h"

NI_IMPLEMENT_CLASS_INFO(NiColorData, NiObject)

NiObject* NiColorData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiColorData;
    CopyMembers(clone, context);
    return clone;
}
