#pragma once
// The ground surfaces (materials of the terrain) of a data folder.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GroundSurfaceManager : public Singleton<GroundSurfaceManager>
{
public:
    bool Initialize(const WString& /*folder*/) { return true; }
};

GroundSurfaceManager* GROUNDSURFACEMANAGER();
