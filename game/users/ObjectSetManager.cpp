#include "game/users/ObjectSetManager.h"

#include "base/utils/XMLFile.h"

ObjectSetManager* OBJECTSETMANAGER()
{
    return ObjectSetManager::Instance();
}

ObjectSetManager::ObjectSetManager() = default;

ObjectSetManager::~ObjectSetManager() = default;

void ObjectSetManager::ReplaceXmlFile(bool compressed)
{
    m_pXmlFile = std::make_unique<XMLFile>();
    m_bCompressed = compressed;
}

void ObjectSetManager::DeleteXmlFile()
{
    m_pXmlFile.reset();
}
