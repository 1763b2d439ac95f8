/*
 * Ties NiRotData into the runtime class system and clones it through CopyMembers.
 */
#include "engine/animation/NiRotData.h"

NI_IMPLEMENT_CLASS_INFO(NiRotData, NiObject)

NiObject* NiRotData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiRotData;
    CopyMembers(clone, context);
    return clone;
}
