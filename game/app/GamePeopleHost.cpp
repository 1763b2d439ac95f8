/*
 * Passes the people code's questions and orders on to the game's singletons through one stateless
 * object behind the PeopleHost interface. Each call looks its system up anew, so the host keeps no
 * pointer that could go stale when a system comes or goes. Where a method tests for its system
 * first, an absent one gives a plain answer: an empty handle, zero, false or no action. The
 * messages, the notices and the location service are reached without such a test.
 */
#include "game/app/GamePeopleHost.h"

#include "base/QuestSystem/QuestSystem.h"
#include "base/utils/StringConversion.h"
#include "game/app/Game.h"
#include "game/app/StateCabinViewer.h"
#include "game/events/MessageSystem.h"
#include "game/hud/GuiNotice.h"
#include "game/objectives/ObjectSatisfyNeed.h"
#include "base/Network/NetMessages/ClientLocationObjectOperation.h"
#include "game/online/LocationServiceLocationManager.h"
#include "game/people/PeopleHost.h"
#include "game/terrain/AppTerrain.h"
#include "game/users/LevelSettings.h"
#include "game/users/RecordSystem.h"
#include "game/users/UserManager.h"

namespace
{
class GamePeopleHost : public PeopleHost
{
public:
    bool SeatPassenger(const GameObjectPtr& passenger) override { return StateCabinViewer::SeatInShownViewer(passenger); }

    // The existence test comes first, so the replay flag is read only from a record system that is
    // there; without one the answer is false.
    bool IsReplaying() override { return RecordSystem::Exists() && RECORDSYSTEM()->m_bReplay; }
    String GetCurrentStateName() override
    {
        const Game* game = GetGame();
        // Without a game the name is empty, so a caller's comparison with a real state name fails.
        return game ? game->GetCurrentState() : String();
    }

    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        // The handle starts empty and is handed back that way when there is no user manager.
        GameObjectPtr avatar;
        if (UserManager::Exists())
            USERMANAGER()->GetAvatarByPlayernumber(avatar, playerNumber);
        return avatar;
    }
    bool AddUserObject(uint32 avatarId, uint32 objectId) override
    {
        // False also stands for a missing user manager, in which case nothing was added.
        return UserManager::Exists() && USERMANAGER()->AddUserObject(avatarId, objectId, false);
    }
    // --- the staff's user manager ---
    GameObjectPtr GetCurrentUserAvatar() override
    {
        GameObjectPtr avatar;
        if (UserManager::Exists())
            USERMANAGER()->GetCurrentUserAvatar(avatar);
        return avatar;
    }
    int32 GetPlayerCount() override { return UserManager::Exists() ? USERMANAGER()->m_iPlayerCount : 0; }

    void AddMessage(const String& reporter, const String& label, const WString& parameter, uint32 objectId) override
    {
        // The message system takes a list of parameters; the single one given here becomes a list
        // of one.
        MESSAGESYSTEM()->AddMessage(ToWide(reporter), ToWide(label), {parameter}, objectId);
    }
    void AddNotice(const WString& key) override { GUINOTICE()->AddNotice(NoticeData(ToNarrow(key))); }

    void SendObjectSatisfyNeed(const WString& name, const WString& folder, const WString& marker, int32 need) override
    {
        // Without a quest system the event is dropped, not kept for later. The need travels as a
        // plain number and is cast to NeedCode unchecked, so the caller must pass a valid code.
        if (QuestSystem::Exists())
            QUESTSYSTEM()->SendObjectiveEvent(ObjectSatisfyNeed(name, folder, marker, NeedCode(need)));
    }

    void SendFloatOperation(uint32 objectId, HashKey key, uint8 op, float amount) override
    {
        ClientLocationObjectOperation message(objectId);
        // SetValue takes the amount first and the key last, the reverse of this method's own
        // parameters.
        message.SetValue(amount, op, key);
        LOCATIONSERVICELOCATIONMANAGER()->SendToClients(message, true, 0);
    }
    void AddObjectMessage(uint32 objectId, const String& label, const WString& parameter) override
    {
        MESSAGESYSTEM()->AddObjectMessage(objectId, ToWide(label), parameter);
    }
    void ClearObjectMessages(uint32 objectId) override { MESSAGESYSTEM()->RemoveObjectMessages(objectId); }

    // Translates between the people's AreaSurvey and the terrain's AreaEvaluation: the ask flags
    // go in, the values come back. Two pairs change their names on the way: hilliness is the
    // terrain's roughness, and the free share is its free ratio. A new quantity needs a line in
    // both blocks.
    bool SurveyArea(const GameObjectPtr& object, float radius, AreaSurvey& survey) override
    {
        // Without terrain the survey's values stay as the caller left them.
        if (!AppTerrain::Exists())
            return false;
        AppTerrain::AreaEvaluation record;
        record.plants = survey.askPlants;
        record.animals = survey.askAnimals;
        record.decorations = survey.askDecoration;
        record.roughness = survey.askHilliness;
        record.dirt = survey.askDirt;
        record.free = survey.askFreeShare;
        const bool surveyed = TERRAIN()->EvaluateArea(object, radius, record);
        // The values are copied back whatever EvaluateArea returned, so the caller must look at
        // the result before using them.
        survey.plants = record.plantValue;
        survey.animals = record.animalValue;
        survey.decoration = record.decorationValue;
        survey.hilliness = record.roughnessValue;
        survey.dirt = record.dirtValue;
        survey.freeShare = record.freeRatio;
        return surveyed;
    }
    GameObjectPtr GetCellSurfaceObject(int32 cell) override
    {
        // Stays empty without terrain, so the caller must test the handle.
        GameObjectPtr ground;
        if (AppTerrain::Exists())
            TERRAIN()->GetCellObject(cell, ground);
        return ground;
    }
    void RestageCell(int32 cell) override
    {
        if (AppTerrain::Exists())
            TERRAIN()->RestageCell(cell);
    }
    bool AnimalsCanDie() override
    {
        // The flags are fetched anew on each call, so a change in the level settings shows at the
        // next question.
        LocationFlags flags;
        LevelSettings::GetFlags(flags);
        return flags.animalsCanDie;
    }
};
} // namespace

PeopleHost* GetGamePeopleHost()
{
    static GamePeopleHost s_host;
    return &s_host;
}
