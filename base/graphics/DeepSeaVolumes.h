#pragma once
// Light-ray volumes seen under water. Until they come the list stays empty.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class DeepSeaVolumes : public Singleton<DeepSeaVolumes>
{
public:
    bool Initialize() { return true; }
    void ClearVolumes() {}

    bool m_bActive = false;
};

DeepSeaVolumes* DEEP_SEA_VOLUMES();
