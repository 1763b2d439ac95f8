#include "game/users/RecordSystem.h"

#include "base/utils/CallRecord.h"

RecordSystem* RECORDSYSTEM()
{
    return RecordSystem::Instance();
}

bool RecordSystem::Initialize()
{
    CallRecord::Add("RecordSystem::Initialize");
    return true;
}
