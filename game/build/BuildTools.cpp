/*
 * Gives access to the BuildTools singleton and empties its preview id list.
 */
#include "game/build/BuildTools.h"

BuildTools* BUILDTOOLS()
{
    return BuildTools::Instance();
}

bool BuildTools::Initialize()
{
    return true;
}

void BuildTools::Shutdown() {}

void BuildTools::ClearPreviews()
{
    m_previewIds.clear();
}
