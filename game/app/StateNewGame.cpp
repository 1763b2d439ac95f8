/*
 * Handles the avatar scene in two ways, chosen by the avatar choice flag: the creation window
 * opens, or RecreateAvatar builds the known avatar and opens the mission selection. SetAvatar
 * fills in the names and clears the flag beforehand, and the flag stays cleared until other code
 * sets it. On leaving for a game, the current user's avatar takes its name from the creation
 * window and its body parts from its slots, which is why the avatar must still exist then.
 */
#include "game/app/StateNewGame.h"

#include "base/ai/AITime.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "game/airline/AppAI.h"
#include "game/app/Game.h"
#include "game/app/GameStateNames.h"
#include "game/app/StateServices.h"
#include "game/economy/EcoSimImpl.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/objects/AppGameObject.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"

namespace
{
const char16_t kDefaultAvatarName[] = u"morostin";
const char16_t kDefaultAvatarFolder[] = u"user";
// The avatar's worn parts that become its defaults, in this order.
const char* const kBodySlots[] = {"hair", "shoes", "pants", "shirt"};

// The object's own variable, declared when it has none: a missing variable would hand out
// the type's shared default, which must not be written.
template <class T>
T& OwnVariable(GameObject& object, HashKey key, const char* name)
{
    if (!object.HasVariable<T>(key))
        object.AddVariable(name, T());
    return object.GetVariable<T>(key);
}
} // namespace

// Must be called before the state is entered, since the values are read during entry.
void StateNewGame::SetAvatar(WString folder, WString name, WString mission)
{
    m_sAvatarFolder = std::move(folder);
    m_sAvatarName = std::move(name);
    m_sMission = std::move(mission);
    m_bAvatarChoice = false;
}

void StateNewGame::OnStateEnter(const String& /*previous*/)
{
    gui::LoadBar* bar = FetchStateLoadBar();
    StepStateLoadBar(bar, u"LoadingLocation");
    LoadLevelLocation(m_sLocationFilePath, false);
    // The studio's floor and walls close round every view of the avatar: the location's
    // ground and its grass lie under the floor unseen, yet a software renderer still paid for
    // every one of their fragments. The next location loaded shows its own ground again.
    if (TerrainImpl::Exists())
        TERRAINIMPL()->Hide();
    EnableDirectActorControl(false);
    if (m_bAvatarChoice)
    {
        GuiAvatarCreate* window = GUIAVATARCREATE();
        // The first preset is selected before the window opens, so it opens with an avatar chosen.
        window->SelectPreset(0);
        window->Open();
    }
    else
        RecreateAvatar();
    // The deposit is zeroed before the menu's money display is refreshed, otherwise the old amount
    // would stay visible.
    ECOSIM()->SetDeposit(0);
    GUIINGAMEFRONTMENU()->UpdateMoney();
}

void StateNewGame::RecreateAvatar()
{
    APPAI();
    AITIME()->SetTimeSpeed(1);
    // The old user is released before the new avatar is created, so the release cannot touch the
    // new one.
    USERMANAGER()->ReleaseUser();
    // If either part is missing both are replaced, so a given name is never combined with the
    // default folder or the reverse.
    if (m_sAvatarName.empty() || m_sAvatarFolder.empty())
    {
        m_sAvatarName = kDefaultAvatarName;
        m_sAvatarFolder = kDefaultAvatarFolder;
    }
    GameObjectPtr avatar;
    AppGameObject::CreateObject(avatar, m_sAvatarName, m_sAvatarFolder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, 0,
                                0, 0);
    if (avatar)
    {
        // Player numbers count from 0, so this makes the avatar the first player; the avatar set
        // is told only after the number is written.
        OwnVariable<int32>(*avatar, PLAYERNUMBER, "PLAYERNUMBER") = 0;
        AvatarSet::Changed();
        GuiAvatarCreate* window = GUIAVATARCREATE();
        const STDvector<AvatarPreset>& presets = window->GetPresets();
        // Both name and folder must match, and the first match wins; without one, the window's
        // selection stays as it was.
        for (std::size_t i = 0; i < presets.size(); ++i)
            if (presets[i].name == m_sAvatarName && presets[i].folder == m_sAvatarFolder)
            {
                window->SelectPreset(static_cast<uint32>(i));
                break;
            }
    }
    // Reached even when the avatar could not be created, so the player still gets the mission
    // selection.
    GuiMissionSelection* missions = GUIMISSIONSELECTION();
    missions->SetPreselectedMission(m_sMission);
    missions->Open();
}

void StateNewGame::OnStateLeave(const String& next)
{
    FetchStateLoadBar();
    GameObjectPtr avatar;
    // For a target that is no game state the pointer stays empty, and the whole block that stores
    // name and body parts is skipped.
    if (IsGameStateName(next))
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (avatar)
    {
        GuiAvatarCreate* window = GUIAVATARCREATE();
        OwnVariable<WString>(*avatar, OBJECTNAME, "OBJECTNAME") = window->GetAvatarName();
        ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
        for (const char* slot : kBodySlots)
        {
            GameObjectPtr child;
            // An id of 0 means the slot is empty; such a slot is skipped and leaves no entry in
            // the list.
            const uint32 id = subordinator->GetChildInSlot(avatar->GetId(), slot);
            if (!id || !GameObjectManager::GetInstance()->GetObject(id, &child) || !child)
                continue;
            // Each entry is folder, backslash and name: a child "short" in the folder "hair" is
            // stored as "hair\short".
            OwnVariable<WStringList>(*avatar, DEFAULTBASEATTACHMENTLIST, "DEFAULTBASEATTACHMENTLIST")
                .push_back(child->GetFolder() + u"\\" + child->GetName());
        }
    }
    GUIAVATARCREATE()->Close();
    EnableDirectActorControl(true);
    // On the way to the main menu the sounds are left alone; any other target resets them.
    if (next != "mainmenu" && AudioSystem::Exists())
        AUDIOSYSTEM()->ResetForLocation();
}
