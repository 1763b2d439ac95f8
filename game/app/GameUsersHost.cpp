#include "game/app/GameUsersHost.h"

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/app/Game.h"
#include "game/app/LocationState.h"
#include "game/app/StateReplay.h"
#include "game/devtools/TestImpl.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiObjectList.h"
#include "game/frontend/GuiPortSelection.h"
#include "game/frontend/MissionAccess.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/hud/GuiInstructionPanel.h"
#include "game/hud/GuiNotice.h"
#include "game/objects/FindVariable.h"
#include "game/objectives/ItemsInInventory.h"
#include "game/people/PassengerAIController.h"
#include "game/users/UsersHost.h"

namespace
{
class GameUsersHost : public UsersHost
{
public:
    NewGameChoice GetNewGameChoice() override;
    bool SaveMissionParameters(XMLFile& file) override { return MissionAccess::SaveParameters(file); }
    bool LoadMissionParameters(XMLFile& file) override { return MissionAccess::LoadParameters(file); }
    bool IsFreePlay() override { return MissionAccess::s_bIsFreePlay; }
    bool EnterState(const String& state, const WString& locationFile) override;
    void SetStateAndLocation(const String& state, const WString& location, const WString& entry) override;
    bool GetCurrentLocationName(WString& out) override;
    void CheckAttachments() override;
    void OnReplayFinished() override { StateReplay::OnReplayFinished(); }
    bool IsKeptByFlight(GameObjectPtr passenger) override
    {
        return PassengerAIController::DepartureWindowReached(passenger);
    }
    // --- spreading the waiting passengers: the actors' own tests ---
    bool CanInteractAt(GameObjectPtr actor, const NiPoint3& point, int32 code) override;
    bool CanUseSeat(GameObjectPtr actor, GameObjectPtr seat) override;
    void StopActor(GameObjectPtr actor) override { ActorController::Stop(actor); }
    // An owned animal came or went: the animal list, where this build has it, rebuilds its rows.
    void UpdateObjectListEntries(uint32 /*objectId*/) override
    {
        if (GameWindowAccessor accessor = FindWindowAccessor("GuiAnimalList"))
            if (auto* list = dynamic_cast<GuiObjectList*>(accessor()))
                list->UpdateEntries();
    }
    // The user may keep no more animals: the notice says so alone.
    void NoticeMaxAnimalsReached(uint32 /*objectId*/) override
    {
        GUINOTICE()->ClearNotices();
        GUINOTICE()->AddNotice(NoticeData("maxnumanimalsreached"));
    }

    // The user object's kind: the item objectives count anew.
    void SendItemsInInventory(uint32 objectId) override
    {
        GameObjectPtr object;
        if (!QuestSystem::Exists() || !GameObjectManager::GetInstance()->GetObject(objectId, &object))
            return;
        ItemsInInventory event;
        event.m_sObjectName = object->GetName();
        event.m_sObjectFolder = object->GetFolder();
        QUESTSYSTEM()->SendObjectiveEvent(event);
    }
    void SetHomePortChoice(const String& port) override { GUIPORTSELECTION()->SetHomePortName(port); }
    // --- the user's quests in the windows ---
    void RefreshQuestList() override { GUIAVATARSTATUSQUESTLIST()->RefreshQuestList(); }
    // The tutorial's name is its text key.
    void ShowTutorial(uint32 questId) override
    {
        if (const QuestPtr quest = QUESTSYSTEM()->GetQuest(questId))
            GUIINSTRUCTIONPANEL()->ShowText(quest->m_sName, quest->m_bHideContinueButton, quest->m_bHideCloseButton);
    }
    // A notice quest replaces the notices: the "quest" notice, worded with the quest's text.
    void ShowQuestNotice(uint32 questId) override
    {
        const QuestPtr quest = QUESTSYSTEM()->GetQuest(questId);
        if (!quest)
            return;
        GUINOTICE()->ClearNotices();
        LanguageImpl* language = LANGUAGE();
        const WString previous = language->GetFolderName();
        language->SetFolder(u"quest");
        const WString text = language->GetEntry(quest->m_sName).textual;
        language->SetFolder(previous);
        GUINOTICE()->AddNotice(NoticeData("quest"), text);
    }
};
} // namespace

UsersHost* GetGameUsersHost()
{
    static GameUsersHost s_host;
    return &s_host;
}

NewGameChoice GameUsersHost::GetNewGameChoice()
{
    NewGameChoice choice;
    const GuiAvatarCreate* avatars = GUIAVATARCREATE();
    for (const AvatarPreset& preset : avatars->GetPresets())
        choice.templates.push_back({preset.name, preset.folder});
    choice.chosen = static_cast<int32>(avatars->m_uSelected);
    choice.avatarName = avatars->GetAvatarName();
    // The start command has set the mission parameters; a free game's money is the selection's.
    if (MissionAccess::s_bIsFreePlay)
    {
        choice.freePlay = true;
        choice.freePlayMoney = GUIFREEPLAYSELECTION()->GetDeposit();
    }
    return choice;
}

// The place must take the actor's body for the animation: no other actor, no obstacle there,
// on a ground that allows it.
bool GameUsersHost::CanInteractAt(GameObjectPtr actor, const NiPoint3& point, int32 code)
{
    if (!actor)
        return false;
    bool restricted = false;
    ActorController::GetCommandCollisionType(actor, restricted);
    const cPosition place = COLLISIONSYSTEM()->GetPositionAtPoint(point.x, point.y);
    return ActorController::CanStandAt(actor, place, -1.0f, GameObjectPtr(), AnimCode(code), restricted);
}

// The seat's place to sit down from must take the actor, for the seat's own mounting animation.
bool GameUsersHost::CanUseSeat(GameObjectPtr actor, GameObjectPtr seat)
{
    if (!actor || !seat)
        return false;
    bool restricted = false;
    ActorController::GetCommandCollisionType(actor, restricted);
    const uint32* mount = FindVariable<uint32>(*seat, ANIMMOUNT);
    float length = 0.0f;
    return ActorController::CanReachObject(actor, seat, AnimCode(mount ? *mount : 0u), length, true, restricted);
}

bool GameUsersHost::EnterState(const String& state, const WString& locationFile)
{
    Game* game = GetGame();
    if (!game || !game->GetState(state))
        return false;
    // The user was released: the state is entered again even when it is the current one,
    // and its entry loads the location and the profile.
    if (!locationFile.empty() && dynamic_cast<LocationState*>(game->GetState(state)))
        game->SetStateAndLocation(state, locationFile);
    game->SetNextState(state, true);
    return true;
}

void GameUsersHost::SetStateAndLocation(const String& state, const WString& location, const WString& entry)
{
    if (Game* game = GetGame())
        game->SetStateAndLocation(state, location, entry, false);
}

bool GameUsersHost::GetCurrentLocationName(WString& out)
{
    const Game* game = GetGame();
    return game && game->GetLocationName(out);
}

void GameUsersHost::CheckAttachments()
{
    if (TestImpl::Exists() && TestImpl::Instance()->IsCheckingAttachments())
        TestImpl::CheckForInvalidAttachments();
}
