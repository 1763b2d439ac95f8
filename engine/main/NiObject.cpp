#include "engine/main/NiObject.h"

#include <cstring>

#include "engine/main/NiCloneContext.h"

constinit const NiClassInfo NiObject::ms_kClassInfo("NiObject", nullptr);

NiObject* NiObject::MakeClone(NiCloneContext&)
{
    return this;
}

bool NiObject::IsEqual(const NiObject* other) const
{
    return other && std::strcmp(GetTypeRecord()->GetName(), other->GetTypeRecord()->GetName()) == 0;
}

void NiObject::FinishClone(NiCloneContext& context)
{
    context.m_kProcessedMap[this] = true;
}

NiObject* NiObject::Clone()
{
    NiCloneContext context;
    return CloneInContext(context);
}

NiObject* NiObject::CloneInContext(NiCloneContext& context)
{
    NiObject* clone = MakeClone(context);
    FinishClone(context);
    return clone;
}

NiObject* NiObject::CreateSharedClone(NiCloneContext& context)
{
    const auto found = context.m_kCloneMap.find(this);
    if (found != context.m_kCloneMap.end())
        return found->second;
    return MakeClone(context);
}

void NiObject::CopyMembers(NiObject* clone, NiCloneContext& context)
{
    context.m_kCloneMap[this] = clone;
}
