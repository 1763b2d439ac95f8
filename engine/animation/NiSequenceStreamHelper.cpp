/*
 * Adds no data of its own: name, controllers and extra data are inherited, and cloning copies
 * through the inherited CopyMembers.
 */
#include "engine/animation/NiSequenceStreamHelper.h"

NI_IMPLEMENT_CLASS_INFO(NiSequenceStreamHelper, NiObjectNET)

NiSequenceStreamHelper::NiSequenceStreamHelper() = default;

NiSequenceStreamHelper::~NiSequenceStreamHelper() = default;

NiObject* NiSequenceStreamHelper::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiSequenceStreamHelper;
    CopyMembers(clone, context);
    return clone;
}
