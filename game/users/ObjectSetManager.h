#pragma once
// Object sets: groups of objects loaded and saved together. So far the set files' shared
// XML file, which the game's start-up makes anew and its shutdown deletes, and whether it
// is written compressed.
#include <memory>

#include "base/utils/Singleton.h"

class XMLFile;

class ObjectSetManager : public Singleton<ObjectSetManager>
{
public:
    ObjectSetManager();
    ~ObjectSetManager() override;

    void ReplaceXmlFile(bool compressed);
    void DeleteXmlFile();

    std::unique_ptr<XMLFile> m_pXmlFile;
    bool m_bCompressed = false;
};

ObjectSetManager* OBJECTSETMANAGER();
