/*
 * Supplies the default behaviour of streamed objects and the entry points for copying them.
 * Cloning takes two passes over one context: MakeClone creates the copies and CopyMembers records
 * each source with its clone, then FinishClone runs on the source and marks it processed. Copying
 * by streaming instead saves the object to memory and loads the result.
 */
#include "engine/main/NiObject.h"

#include <cstring>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

constinit const NiClassInfo NiObject::ms_kClassInfo("NiObject", nullptr);

int NiObject::CloneNameMode = NiCloneContext::NAME_NONE;
char NiObject::CloneAppendChar = '$';

NiObject* NiObject::MakeClone(NiCloneContext&)
{
    return this;
}

void NiObject::LoadBinary(NiSceneStream& stream)
{
    const std::uint32_t version = stream.GetVersion();
    // Both ends are included; for other versions no index is read, so the stream position stays
    // where it was.
    if (version >= 0x05000006 && version <= 0x0A010071)
    {
        std::uint32_t index = 0;
        stream.ReadU32(index);
        SetGroup(stream.GetGroupByIndex(index));
    }
}

void NiObject::ResolveLinks(NiSceneStream&) {}

bool NiObject::RegisterForSave(NiSceneStream& stream)
{
    return stream.AddObjectToSave(this);
}

void NiObject::SaveBinary(NiSceneStream&) {}

bool NiObject::IsEqual(const NiObject* other) const
{
    return other && std::strcmp(GetTypeRecord()->GetName(), other->GetTypeRecord()->GetName()) == 0;
}

void NiObject::DescribeFields(NiViewerStringArray& strings) const
{
    strings.Add(NewViewerTitleString("NiObject"));
    strings.Add(NewViewerPointerString("this", this));
    strings.Add(NewViewerUIntString("m_uiRefCount", GetRefCount()));
}

void NiObject::DescribeExtraFields(NiViewerStringArray&) const {}

void NiObject::FinishClone(NiCloneContext& context)
{
    context.m_kProcessedMap.SetAt(this, true);
}

void NiObject::AfterResolveLinks(NiSceneStream&) {}

std::uint32_t NiObject::StreamBlockSize() const
{
    return 0;
}

NiObjectGroup* NiObject::GetGroup() const
{
    return nullptr;
}

void NiObject::SetGroup(NiObjectGroup*) {}

NiObject* NiObject::Clone()
{
    NiCloneContext context;
    return CloneInContext(context);
}

NiObject* NiObject::CloneInContext(NiCloneContext& context)
{
    // The second pass starts only after the first returns, when the pairs recorded so far can be
    // looked up.
    NiObject* clone = MakeClone(context);
    FinishClone(context);
    return clone;
}

NiObject* NiObject::CreateSharedClone(NiCloneContext& context)
{
    NiObject* clone = nullptr;
    // Objects reached along several paths share one copy, provided the first MakeClone recorded
    // it.
    if (context.m_kCloneMap.GetAt(this, clone))
        return clone;
    return MakeClone(context);
}

NiRefPtr<NiObject> NiObject::CopyByStreaming()
{
    NiSceneStream stream;
    stream.AddTopLevelObject(this);
    char* buffer = nullptr;
    std::size_t size = 0;
    if (!stream.Save(buffer, size))
        return nullptr;
    const bool loaded = stream.Load(buffer, size);
    // The buffer is no longer needed whether or not the load succeeded, so it is freed before the
    // result is tested.
    delete[] buffer;
    if (!loaded || stream.GetTopLevelObjectCount() == 0)
        return nullptr;
    return stream.GetTopLevelObject(0);
}

void NiObject::CopyMembers(NiObject* clone, NiCloneContext& context)
{
    context.m_kCloneMap.SetAt(this, clone);
}
