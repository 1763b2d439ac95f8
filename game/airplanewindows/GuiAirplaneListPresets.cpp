// The dealer's new airplanes: one inactive airplane object per airplane type file under
// "init\airplane\", marked as new (NEWPLANE) and known to the user manager, made when the
// list is built and renewed after a purchase; beside them at most one airplane the player
// assembled, and copies a quest makes new offers. An airplane a player bought is no offer:
// it has NEWPLANE false and an owner, and nothing here destroys or records it.
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

namespace
{
GameObjectPtr PresetObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::GetInstance()->GetObject(id, &object))
        return object;
    return GameObjectPtr();
}

GameObjectPtr CreatePreset(const WString& name, const WString& folder)
{
    GameObjectPtr object;
    AppGameObject::CreateObject(object, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    return object;
}

// An offer: NEWPLANE set and no player's airplane (a bought one has both the other way).
bool IsOffer(const GameObjectPtr& object)
{
    if (!object || !object->GetBoolVariable(NEWPLANE))
        return false;
    return !object->HasVariable<int32>(PLAYERNUMBER) || object->GetVariable<int32>(PLAYERNUMBER) < 0;
}

// NEWPLANE on, and the user manager knows it, when the airplane has the variable.
void MarkAsNew(const GameObjectPtr& object)
{
    if (!object->HasVariable<bool>(NEWPLANE))
        return;
    object->GetVariable<bool>(NEWPLANE) = true;
    if (UserManager::Exists())
        USERMANAGER()->AddNewAirplane(object->GetId());
}

WString GlobalLabel(const char16_t* label)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"global");
    return language->GetEntry(label).textual;
}

void MarkNameUserDefined(const GameObjectPtr& object)
{
    if (object->HasVariable<bool>(OBJECTNAMEUSERDEFINED))
        object->GetVariable<bool>(OBJECTNAMEUSERDEFINED) = true;
}
} // namespace

WStringList GuiAirplaneList::ListPresetAirplaneFiles()
{
    WStringList files;
    WStringList names;
    if (FindFiles(u"init\\airplane\\", u".ini", true, files, true) == 0)
        return names;
    for (const WString& path : files)
    {
        WString name;
        WString folder;
        SplitPath(path, name, folder);
        const size_t init = folder.find(u"init\\");
        if (folder.size() >= 5 && init != WString::npos)
            folder = folder.substr(init + 5);
        if (!DATA()->SelectEntry(DataFolderName(folder), DataEntryName(name)))
            continue;
        Config config;
        if (!config.Set(name, folder))
            continue;
        const bool* airplane = config.FindValue<bool>("airplane");
        if (airplane && *airplane)
            names.push_back(folder + u"\\" + name);
    }
    return names;
}

void GuiAirplaneList::CreatePresetAirplanes()
{
    const WStringList names = ListPresetAirplaneFiles();
    m_PresetAirplaneIds.reserve(m_PresetAirplaneIds.size() + names.size());
    for (const WString& entry : names)
    {
        WString name;
        WString folder;
        SplitPath(entry, name, folder);
        const GameObjectPtr airplane = CreatePreset(name, folder);
        if (!airplane)
            continue;
        m_PresetAirplaneIds.push_back(airplane->GetId());
        // The whole figures, not the ratings alone: the offer's price is its worth, which
        // a fresh object has only once its parts are summed.
        AirplaneController::UpdateAirplaneValues(airplane);
        if (airplane->HasVariable<uint32>(USERID))
            MarkAsNew(airplane);
        AppGameObject::Deactivate(airplane->GetId(), true);
    }
}

void GuiAirplaneList::EnsurePresetAirplanes()
{
    if (m_PresetAirplaneIds.empty())
    {
        CreatePresetAirplanes();
        return;
    }
    if (!PresetObject(m_PresetAirplaneIds.front()))
    {
        DestroyPresetAirplanes();
        CreatePresetAirplanes();
    }
}

void GuiAirplaneList::DestroyPresetAirplanes()
{
    // Collected first: each destruction changes the index walked.
    STDvector<GameObjectPtr> airplanes;
    GameObjectManager::GetInstance()->GetFlaggedObjects(airplanes, AIRPLANE);
    STDvector<uint32> offers;
    for (const GameObjectPtr& airplane : airplanes)
        if (airplane->GetBoolVariable(NEWPLANE))
            offers.push_back(airplane->GetId());
    for (const uint32 id : offers)
    {
        if (UserManager::Exists())
            USERMANAGER()->RemoveNewAirplane(id);
        AppGameObject::DestroyObject(id, false, 0);
    }
    m_PresetAirplaneIds.clear();
}

void GuiAirplaneList::ReplacePresetAirplane(uint32 objectId)
{
    const GameObjectPtr taken = PresetObject(objectId);
    if (!taken)
        return;
    const GameObjectPtr fresh = CreatePreset(taken->GetName(), taken->GetFolder());
    if (!fresh)
        return;
    AirplaneController::UpdateAirplaneValues(fresh);
    AppGameObject::MoveToLocation(fresh, "worldmap", u"worldmap");
    AppGameObject::Deactivate(fresh, true);
    for (uint32& id : m_PresetAirplaneIds)
        if (id == objectId)
            id = fresh->GetId();
    MarkAsNew(fresh);
    // A bought airplane is the player's now: recorded as the custom offer, the next
    // assembled one would destroy it.
    if (IsOffer(taken))
        m_uCustomAirplaneId = objectId;
}

void GuiAirplaneList::KeepAssembledAirplane(uint32 objectId)
{
    if (const GameObjectPtr airplane = PresetObject(objectId))
    {
        // 1. to 3.
        AirplaneController::UpdateAirplaneValues(airplane);
        GameObjectPtr avatar;
        if (UserManager::Exists())
            USERMANAGER()->GetCurrentUserAvatar(avatar);
        if (!avatar)
            return;
        AppGameObject::Deactivate(airplane, true);
        // 4. Only while the earlier one is still an offer: once bought it is the player's.
        if (m_uCustomAirplaneId != 0 && m_uCustomAirplaneId != objectId && IsOffer(PresetObject(m_uCustomAirplaneId)))
        {
            USERMANAGER()->RemoveNewAirplane(m_uCustomAirplaneId);
            AppGameObject::DestroyObject(m_uCustomAirplaneId, false, 0);
        }
        // 5. and 6.
        ReplacePresetAirplane(objectId);
        m_uCustomAirplaneId = objectId;
        MarkAsNew(airplane);
        // 7.
        const WString suffix = u"-" + GlobalLabel(u"custom");
        if (airplane->HasVariable<WString>(OBJECTNAME))
        {
            WString& name = airplane->GetVariable<WString>(OBJECTNAME);
            if (name.find(suffix) == WString::npos)
                name += suffix;
        }
        MarkNameUserDefined(airplane);
    }
    // 8.
    UpdateEntries();
}

void GuiAirplaneList::CopyAirplaneAsNew(uint32 objectId, const WString& name)
{
    EnsurePresetAirplanes();
    const GameObjectPtr airplane = PresetObject(objectId);
    GameObjectPtr avatar;
    if (airplane && UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return;
    AirplaneController::UpdateAirplaneValues(airplane);
    MarkAsNew(airplane);
    if (airplane->HasVariable<WString>(OBJECTNAME))
        airplane->GetVariable<WString>(OBJECTNAME) = name + u"-" + GlobalLabel(u"copy");
    MarkNameUserDefined(airplane);
    AppGameObject::MoveToLocation(airplane, "worldmap", u"worldmap");
    AppGameObject::Deactivate(airplane, true);
    SetState(1);
    UpdateEntries();
}
