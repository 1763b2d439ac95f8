#pragma once
// The registry of graphic resources: definitions, textures, models.
#include <map>
#include <utility>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GraphicData : public Singleton<GraphicData>
{
public:
    bool Initialize(bool /*checkData*/) { return true; }
    void Release() { m_loaded.clear(); }

    // Loads every resource registered in a graphic-data folder.
    void PreloadFolder(const String& folder) { m_preloadedFolders.push_back(folder); }
    // Loads one resource of a folder once; later loads count references.
    bool LoadResource(const String& name, const String& folder, int32 /*flag*/)
    {
        ++m_loaded[{folder, name}];
        return true;
    }

    WStringList m_folders;
    WString m_sTextureQuality;
    bool m_bPreloadAnimations = false;
    STDvector<String> m_preloadedFolders;
    // References per (folder, name).
    std::map<std::pair<String, String>, uint32> m_loaded;
};

GraphicData* GRAPHICDATA();
