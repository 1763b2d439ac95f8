#pragma once
// The build mode's tools: the objects they place and preview, and the collision data they
// make for them. So far the start-up and shutdown, which have nothing to do yet,
// and the build controllers' registry of preview objects (ids).
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class BuildTools : public Singleton<BuildTools>
{
public:
    bool Initialize();
    // Frees the tool objects and the collision data made for them.
    void Shutdown();
    void ClearPreviews();

    STDvector<uint32> m_previewIds;
};

BuildTools* BUILDTOOLS();
