#pragma once
// The registry of graphic resources: definitions, textures, models.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GraphicData : public Singleton<GraphicData>
{
public:
    bool Initialize(bool /*checkData*/) { return true; }
    void Release() {}

    WStringList m_folders;
    WString m_sTextureQuality;
    bool m_bPreloadAnimations = false;
};

GraphicData* GRAPHICDATA();
