/*
 * Answers the actor module's questions about the rest of the game and carries its reports there.
 * Actor code calls through the ActorHost pointer that Game::SetupGameCallbacks installs, and the
 * single static object behind it forwards to the quest, economy, recording, build, user and window
 * singletons. It keeps no data of its own, so answers follow the present state of those systems.
 * Where a method tests Exists first, a missing system gives a neutral answer such as false or an
 * empty string, or the report is dropped.
 */
#include "game/app/GameActorHost.h"

#include "base/QuestSystem/QuestSystem.h"
#include "base/application/Application.h"
#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/DataNames.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorHost.h"
#include "game/actors/AvatarController.h"
#include "game/airline/AppAI.h"
#include "game/app/AirplaneLookup.h"
#include "game/app/GameStateNames.h"
#include "game/build/BuildSystemImpl.h"
#include "game/economy/EcoSimImpl.h"
#include "game/editor/CWayEditorDialog.h"
#include "game/editor/DialogSystem.h"
#include "game/events/MessageSystem.h"
#include "game/hud/GuiMouseGestures.h"
#include "game/hud/GuiNotice.h"
#include "game/objectives/ActorMount.h"
#include "game/objectives/ActorStartAction.h"
#include "game/objectives/ObjectStartAction.h"
#include "game/objectwindows/ObjectAction.h"
#include "base/Network/NetMessages/RecordUpdateGameObject.h"
#include "game/users/LevelSettings.h"
#include "game/users/RecordSystem.h"
#include "game/users/UserManager.h"

namespace
{
CWayEditorDialog* WayEditor()
{
    // Null stands both for a missing dialog system and for a system that has no way editor, so the
    // callers need only one test.
    return DialogSystem::Exists() ? DIALOGSYSTEM()->GetWayEditor() : nullptr;
}

class GameActorHost : public ActorHost
{
public:
    // Without a record system nothing is being replayed or recorded, so this and the next answer
    // are false and the flags are not read.
    bool IsReplaying() override { return RecordSystem::Exists() && RECORDSYSTEM()->m_bReplay; }
    bool IsRecording() override { return RecordSystem::Exists() && RECORDSYSTEM()->m_bRecording; }
    bool IsLocationService() override { return HasNetworkMode(BaseApplication::kLocationService); }
    bool IsClient() override { return HasNetworkMode(BaseApplication::kClient); }
    void RecordChanges(uint32 objectId, const STDvector<NetVariable>& variables) override;
    void SendObjectStartAction(AnimCode code, const WString& name, const WString& folder,
                               const WString& marker) override;
    void SendActorMount(const WString& name, const WString& folder, const WString& marker) override;
    bool CollectObjectsAround(const GameObjectPtr& object, const NiPoint3& halfExtents, const NiPoint3& offset,
                              std::set<uint32>& ids, bool actors, bool obstacles) override
    {
        return ObjectAction::CollectObjectsAround(object, halfExtents, offset, ids, actors, obstacles);
    }
    // The way editor's dialog and the mouse gesture help window.
    void RefreshWayDialog() override
    {
        if (CWayEditorDialog* editor = WayEditor())
        {
            editor->RefreshWayList();
            editor->RefreshWaypointList();
        }
    }
    void ShowMouseGesture(const NiPoint3& gesture) override;
    void HideMouseGesture() override;
    // The decisions' disease table; the need controller's restriction keeps the default.
    String GetDiseaseCategory(const String& disease) override
    {
        // The empty string is the answer when there are no decisions to ask.
        return AppAI::Exists() ? APPAI()->GetDiseaseCategory(disease) : String();
    }

    // The decay controllers' airplanes and the edit-mode controller's way editor.
    bool IsAirplaneObject(const GameObjectPtr& object) override { return ::IsAirplaneObject(object); }
    // The id is written only when the answer is true; without an editor the caller's value stays
    // as it was.
    bool GetWayEditorSelection(uint32& wayId) override
    {
        const CWayEditorDialog* editor = WayEditor();
        if (!editor)
            return false;
        wayId = editor->m_nWayId;
        return true;
    }

    // The reaction hooks' states, location setting, entrance check and news messages.
    bool IsGameStateName(const String& name) override { return ::IsGameStateName(name); }
    bool AnimalsCanGetDiseases() override
    {
        // Read anew on each call and not kept, so a changed location setting counts from the next
        // question on.
        LocationFlags flags;
        LevelSettings::GetFlags(flags);
        return flags.animalsCanGetDiseases;
    }
    // An entrance lets the actor in when its fee is fair, and takes the fee.
    bool CheckEntrance(GameObjectPtr actor, GameObjectPtr building) override
    {
        // The order matters: the fee is asked for only after CanEnter has agreed, so an actor that
        // is turned away pays nothing. If the payment then fails, the actor is kept out as well.
        return ECOSIM()->CanEnter(actor, building, true) && ECOSIM()->PayEntranceFee(actor, building);
    }
    // The object's name fills the text; the news list finds the object by its id.
    void AddMessage(const String& reporter, const String& label, const WString& objectName,
                    uint32 objectId) override
    {
        // The braces make a list with one entry, the object's name, to fill the message's text.
        // The id travels separately, because a name does not identify the object.
        MESSAGESYSTEM()->AddMessage(ToWide(reporter), ToWide(label), {objectName}, objectId);
    }
    // The camera.
    bool IsPlacingObjects() override { return BuildSystemImpl::Exists() && !BUILDSYSTEM()->m_placementList.empty(); }

    // The avatars and the player's steering.
    void OnStateTargetChanged(GameObjectPtr object, int32 state) override
    {
        AvatarController::ReplicateStateChange(object, state);
    }
    bool IsLoadBarActive() override;
    void GetWindowSize(int32& width, int32& height) override;
    bool IsPointerOverGui() override { return gui::Manager::Exists() && GUIMANAGER()->IsPointerOverGui(); }
    bool UsePortal(GameObjectPtr portal, bool testOnly) override { return ObjectAction::UsePortal(portal, testOnly); }
    void GetFrontObject(GameObjectPtr& out, const String& collisionType, GameObjectPtr actor, float agentSize,
                        float distance, uint16 tries, bool secondMap) override
    {
        ObjectAction::GetFrontObject(out, collisionType, actor, agentSize, distance, tries, secondMap);
    }
    void AddNotice(const WString& key) override { GUINOTICE()->AddNotice(NoticeData(ToNarrow(key))); }
    bool CreateQuestForActiveUser(const WString& folder, const WString& name) override
    {
        // False without a user manager; otherwise the manager's own answer. The folder comes first
        // and the name second, the reverse of the order in SendActorMount.
        return UserManager::Exists() &&
               USERMANAGER()->CreateQuestForActiveUser(DataFolderName(folder), DataEntryName(name));
    }
    void SendActorStartAction(AnimCode code, uint32 interactorId) override
    {
        // Without a quest system the event is dropped and not kept for later, since no quest is
        // there to hear it. The other two senders do the same.
        if (!QuestSystem::Exists())
            return;
        ActorStartAction event;
        event.m_AnimCode = code;
        event.m_ulInteractorId = interactorId;
        QUESTSYSTEM()->SendObjectiveEvent(event);
    }
    bool IsAttractiveFor(GameObjectPtr actor, GameObjectPtr object, int32 need) override
    {
        // The need crosses the interface as a plain number, so that the actor module does not
        // depend on the economy's type. The cast checks no range: the caller must pass the value
        // of a real NeedCode.
        return ECOSIM()->IsAttractiveEnough(actor, object, NeedCode(need), true);
    }
    bool CanServe(GameObjectPtr actor, GameObjectPtr object, int32 need) override
    {
        return ECOSIM()->CanUseService(actor, object, NeedCode(need), true);
    }

    // The emitters: the user manager's animal limit, as its own owned actors count it.
    bool IsUserAnimalLimitReached() override
    {
        if (!UserManager::Exists())
            return false;
        const uint32 avatar = USERMANAGER()->GetCurrentUserAvatarId();
        // An avatar id of 0 means that the user has no avatar at present. No limit can then be
        // reached, so the answer is false and the manager is not asked to count for id 0.
        return avatar != 0 && USERMANAGER()->IsAnimalLimitReached(avatar);
    }
};
} // namespace

ActorHost* GetGameActorHost()
{
    // Made at the first call and kept until the program ends, so every call returns the same
    // address and an installed pointer does not go stale.
    static GameActorHost s_host;
    return &s_host;
}

void GameActorHost::RecordChanges(uint32 objectId, const STDvector<NetVariable>& variables)
{
    // Names the changed object and lists the type and key of each variable, without handing over
    // values. Unlike IsRecording this does not ask whether a record system exists, so it is meant
    // to be called while one does. An empty list still records a message for the object.
    RecordUpdateGameObject message(objectId);
    for (const NetVariable& variable : variables)
        message.AddVariable(variable.type, variable.key);
    // The message is a local, so the record system must be finished with it, or have its own copy,
    // when this call returns.
    RECORDSYSTEM()->RecordMessage(&message);
}

void GameActorHost::SendObjectStartAction(AnimCode code, const WString& name, const WString& folder,
                                          const WString& marker)
{
    if (QuestSystem::Exists())
        QUESTSYSTEM()->SendObjectiveEvent(ObjectStartAction(code, name, folder, marker));
}

void GameActorHost::SendActorMount(const WString& name, const WString& folder, const WString& marker)
{
    if (!QuestSystem::Exists())
        return;
    ActorMount event;
    // The fields are set by name because the parameters arrive as name, folder, marker, three
    // texts of one type that could be swapped without any complaint at build time.
    event.m_sObjectMarker = marker;
    event.m_sObjectName = name;
    event.m_sObjectFolder = folder;
    QUESTSYSTEM()->SendObjectiveEvent(event);
}

void GameActorHost::ShowMouseGesture(const NiPoint3& gesture)
{
    GuiMouseGestures* window = GUIMOUSEGESTURES();
    // Only x and y of the gesture are used; z has no effect. The gesture is set before the window
    // is opened, so the window does not come up with the previous one.
    window->ShowGesture(gesture.x, gesture.y);
    // A window still on its way up counts as open, so repeated calls do not start the opening
    // again.
    if (!window->IsOpen() && !window->IsOpening())
        window->Open();
    // Comes last, so that it also stops an animation the Open above may have started.
    window->StopAnimations();
}

void GameActorHost::HideMouseGesture()
{
    // With no window there is nothing to close, so the accessor is left alone.
    if (GuiMouseGestures::Exists())
        GUIMOUSEGESTURES()->Close();
}

// A bar that was begun and has steps left is loading.
bool GameActorHost::IsLoadBarActive()
{
    gui::LoadBar* bar = gui::Manager::Exists() ? GUIMANAGER()->GetLoadBar() : nullptr;
    // At step 5 of 29 the bar is active, at 29 of 29 it is not. A bar with 0 steps gives 0 < 0 and
    // so does not count as loading either.
    return bar && bar->GetCurrentStep() < bar->GetStepCount();
}

void GameActorHost::GetWindowSize(int32& width, int32& height)
{
    const Application* application = GetApplication();
    // Both values are written in every case. Without an application they are 1024 and 768, so the
    // caller still gets a usable size; with one, its client size is passed on unchanged, even if
    // it is 0.
    width = application ? application->m_iClientWidth : 1024;
    height = application ? application->m_iClientHeight : 768;
}
