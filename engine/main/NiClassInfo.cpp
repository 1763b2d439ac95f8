/*
 * Answers class tests by following base links from an object's own record until one matches or the
 * chain ends in null.
 */
#include "engine/main/NiClassInfo.h"

#include "engine/main/NiObject.h"

bool NiIsOfClass(const NiClassInfo& record, const NiObject* object)
{
    if (!object)
        return false;
    for (const NiClassInfo* info = object->GetTypeRecord(); info; info = info->GetBase())
        if (info == &record)
            return true;
    return false;
}

bool NiIsExactly(const NiClassInfo& record, const NiObject* object)
{
    return object && object->GetTypeRecord() == &record;
}
