#include "game/build/BuildTools.h"

#include "base/utils/CallRecord.h"

BuildTools* BUILDTOOLS()
{
    return BuildTools::Instance();
}

bool BuildTools::Initialize()
{
    CallRecord::Add("BuildTools::Initialize");
    return true;
}

void BuildTools::Shutdown()
{
    CallRecord::Add("BuildTools::Shutdown");
}

void BuildTools::ClearPreviews()
{
    CallRecord::Add("BuildTools::ClearPreviews");
    m_previewIds.clear();
}
