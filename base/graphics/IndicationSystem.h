#pragma once
// Markers, light rays and name plates over objects. Until they come it has no entries and
// draws nothing. It lives in heap 0.
#include "base/utils/AllocObject.h"
#include "base/utils/Types.h"

class IndicationSystem : public AllocObject<0>
{
public:
    bool Initialize(const WString& /*name*/, const WString& /*objectName*/) { return true; }
    void RemoveIndications(uint32 /*objectId*/) {}
    // The entry of that name; -1 when there is none.
    int32 FindEntry(const String& /*name*/) const { return -1; }
};
