#include "base/graphics/GraphicObject.h"

#include "engine/main/NiAVObject.h"
#include "engine/main/NiNode.h"

// Placeholder bodies; attachments and visibility groups are being filled in.
bool GraphicObject::AttachModel(const WString& /*normalMapName*/, const WString& /*name*/, uint32 /*key*/,
                                const WString& /*folder*/, const String& /*nodeName*/,
                                const STDvector<int32>& /*hideGroups*/)
{
    return false;
}

bool GraphicObject::DetachAttachment(uint32 /*key*/)
{
    return false;
}

uint32 GraphicObject::FirstAttachmentNotIn(const STDvector<uint32>& /*ids*/) const
{
    return 0;
}

void GraphicObject::DetachAllAttachments() {}

void GraphicObject::ReattachAllAttachments() {}

void GraphicObject::RebuildGroups() {}

bool GraphicObject::AttachClone(NiNode* /*clone*/, const String& /*nodeName*/)
{
    return false;
}

bool GraphicObject::AttachNodeUnder(const String& /*parentName*/, NiAVObject* /*node*/)
{
    return false;
}

uint32 GraphicObject::GetAttachFailureCount()
{
    return 0;
}

bool RebindSkin(NiGeometry* /*geometry*/, NiAVObject* /*skeleton*/)
{
    return false;
}
