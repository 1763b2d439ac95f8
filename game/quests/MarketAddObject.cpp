/*
 * Makes one object from the addressed folder and name, writes the marker into it and passes it to
 * the market. The marker is settled on loading, where the name stands in for a missing one, and
 * saving takes care that this fallback does not change the values on a reload. The market is
 * checked before anything is made, so no object is left without a place to go.
 */
#include "game/quests/MarketAddObject.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/MarketplaceController.h"
#include "game/objects/AppGameObject.h"
#include "game/quests/QuestCommandTags.h"

MarketAddObject::MarketAddObject() : AppObjectCommand(kCmdMarketAddObject) {}

bool MarketAddObject::LoadParameters(XMLFile& reader)
{
    String folder;
    if (!reader.Read("objectfolder", &folder))
        return QuestCommandFailed(u"MarketAddObject", __LINE__, u"Could not load type c_sObjectFolderTag");
    String name;
    if (!reader.Read("objectname", &name))
        return QuestCommandFailed(u"MarketAddObject", __LINE__, u"Could not load type c_sObjectNameTag");
    m_sObjectFolder = ToWide(folder);
    m_sObjectName = ToWide(name);
    if (!ReadQuestWideText(reader, "objectmarker", m_sObjectMarker))
        m_sObjectMarker = m_sObjectName;
    return true;
}

bool MarketAddObject::SaveParameters(XMLFile& writer) const
{
    // An empty name is written because loading requires the key. An empty marker beside the name
    // "desk" is written because a load without the key would turn the marker into "desk"; with
    // both empty the fallback gives the same result, so the marker is left out.
    if ((m_sObjectName.empty() && !XML::Write<String>("objectname", writer, String())) ||
        (m_sObjectMarker.empty() && !m_sObjectName.empty() && !XML::Write<String>("objectmarker", writer, String())))
        return QuestCommandFailed(u"MarketAddObject", __LINE__, u"Could not save the object's name or marker");
    return true;
}

bool MarketAddObject::Execute()
{
    MarketplaceController* market = MARKETPLACE();
    if (!market)
        return QuestCommandFailed(u"MarketAddObject", __LINE__, u"There is no market");
    GameObjectPtr object;
    AppGameObject::CreateObject(object, m_sObjectName, m_sObjectFolder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, 0, 0,
                                0);
    if (!object)
        return false;
    // Adds the variable where the object lacks it, so that GetVariable below has one to return.
    if (!object->HasVariable<WString>(OBJECTMARKER))
        object->AddVariable<WString>("objectmarker", m_sObjectMarker);
    // Needed for an object that came with a marker of its own, which would otherwise stay.
    object->GetVariable<WString>(OBJECTMARKER) = m_sObjectMarker;
    market->AddObjectToMarket(object);
    return true;
}
