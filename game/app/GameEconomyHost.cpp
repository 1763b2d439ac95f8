#include "game/app/GameEconomyHost.h"

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/app/Game.h"
#include "game/app/GamePeopleHost.h"
#include "game/app/GameStateNames.h"
#include "game/economy/EconomyHost.h"
#include "game/editor/DialogSystem.h"
#include "game/objectives/ItemPurchased.h"
#include "game/objectives/VIPOrderInProgress.h"
#include "game/people/AnimalAIController.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleHost.h"
#include "game/people/StaffAIController.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/events/RandomEventController.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/hud/GuiNotice.h"
#include "game/users/UserManager.h"

namespace
{
// A purchase's sound lowers the music this far; the audio system brings it back.
constexpr float kPurchaseMusicDuck = 0.1f;

class GameEconomyHost : public EconomyHost
{
public:
    // --- the user manager: it answers as it does the people ---
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        return GetGamePeopleHost()->GetAvatarByPlayerNumber(playerNumber);
    }
    // The user manager's avatars change only with the objects registered and their numbers,
    // and it says so when it renumbers one or comes and goes.
    bool KeepsAvatars() override { return true; }
    GameObjectPtr GetCurrentUserAvatar() override { return GetGamePeopleHost()->GetCurrentUserAvatar(); }
    int32 GetCurrentUserPlayerNumber() override
    {
        return UserManager::Exists() ? USERMANAGER()->GetCurrentUserPlayernumber() : -1;
    }
    int32 GetPlayerCount() override { return GetGamePeopleHost()->GetPlayerCount(); }
    bool AddUserObject(uint32 avatarId, uint32 objectId) override
    {
        return GetGamePeopleHost()->AddUserObject(avatarId, objectId);
    }
    bool RemoveUserObject(uint32 avatarId, uint32 objectId) override
    {
        if (!UserManager::Exists())
            return false;
        USERMANAGER()->RemoveUserObject(avatarId, objectId);
        return true;
    }

    // --- the application's state ---
    String GetCurrentStateName() override { return GetGamePeopleHost()->GetCurrentStateName(); }
    bool IsGameState() override { return IsGameStateName(GetCurrentStateName()); }

    // --- the message system and the notices ---
    void AddMessageWithParameters(const WString& label, const WString& reporter, uint32 objectId,
                                  const STDvector<WString>& parameters) override
    {
        MESSAGESYSTEM()->AddMessage(reporter, label, parameters, objectId);
    }
    void QueueNotice(const WString& key, const WString& text) override
    {
        // The economy words its block notices itself; the others take their key's text.
        NoticeData notice(ToNarrow(key));
        if (text.empty())
        {
            GUINOTICE()->AddNotice(notice);
            return;
        }
        notice.m_sText = text;
        GUINOTICE()->QueueNotice(notice);
    }

    // --- the money display ---
    void UpdateMoney() override
    {
        if (GuiIngameFrontMenu::Exists() && UserManager::Exists())
            GUIINGAMEFRONTMENU()->UpdateMoney();
    }

    // --- objective events ---
    void SendVIPOrderInProgress(bool success, int64 orderNumber) override
    {
        if (!QuestSystem::Exists())
            return;
        VIPOrderInProgress event;
        event.m_bSucceeded = success;
        event.m_iOrderId = orderNumber;
        QUESTSYSTEM()->SendObjectiveEvent(event);
    }
    void SendItemPurchased(const WString& name, const WString& folder) override
    {
        if (!QuestSystem::Exists())
            return;
        ItemPurchased event;
        event.m_sObjectName = name;
        event.m_sObjectFolder = folder;
        QUESTSYSTEM()->SendObjectiveEvent(event);
    }

    // --- the marketplace and the shop stock ---
    void ResetMarketStaff(const GameObjectPtr& staff) override { StaffAIController::UpdateSalary(staff); }
    bool IsPregnant(const GameObjectPtr& animal) override { return AnimalAIController::IsPregnant(animal); }
    // Whichever controller the game registered for the animals takes the animal in.
    void SetUpMarketAnimal(const GameObjectPtr& animal) override
    {
        if (AISystemImpl::Exists())
            if (AIController* animals = AISYSTEM()->FindController("animalai"))
                animals->OnAddObject(animal);
    }
    // Sounds switched off (a sound volume of 0) leave the music alone too.
    void PlayPurchaseSound() override
    {
        if (!AudioSystem::Exists() || SoundVolumePercent == 0)
            return;
        AUDIOSYSTEM()->DuckMusic(kPurchaseMusicDuck);
        AUDIOSYSTEM()->PlayOneShotSound(u"buy", u"sound", OneShotEffect, 1.0f);
    }

    // --- the airlines' standing ---
    bool IsBankrupt(const GameObjectPtr& avatar) override { return PlayerController::IsBankrupt(avatar); }
    float GetAirlineImage(const GameObjectPtr& avatar) override { return PlayerController::GetAirlineImage(avatar); }
    void ApplyFlightEndEvents(const GameObjectPtr& airplane, const FlightEntry_t& entry,
                              float (&satisfaction)[5]) override
    {
        RandomEventController::ApplyFlightEndEvents(airplane, entry, satisfaction);
    }

    // --- the location economy ---
    bool IsEditorDialogOpen() override { return DialogSystem::Exists() && DIALOGSYSTEM()->IsAnyDialogOpen(); }
    // A roofing item sells to whoever the rain catches without one.
    bool NeedsRainProtection(const GameObjectPtr& visitor) override
    {
        return PassengerAIController::NeedsShelter(visitor);
    }
};
} // namespace

EconomyHost* GetGameEconomyHost()
{
    static GameEconomyHost s_host;
    return &s_host;
}
