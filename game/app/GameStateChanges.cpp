/*
 * Registers the application's states and carries a change from one to the next. A request enters
 * through SetStateAndLocation, which prepares the target and names it as the next state.
 * AllowStateChange may refuse the change, and otherwise clears away what belongs to the state
 * being left; OnStateChanged then tells the quests and the front menu. The location states hold
 * their own location names, which the requests write and the later steps read back.
 */
#include "base/QuestSystem/QuestSystem.h"
#include "base/application/ApplicationState.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/app/Game.h"
#include "game/app/GameStateNames.h"
#include "game/app/GameStates.h"
#include "game/app/LocationState.h"
#include "game/app/StateMainMenu.h"
#include "game/app/StateServices.h"
#include "game/hud/GuiFrontMenuInventory.h"
#include "game/hud/GuiNotice.h"
#include "game/objectives/ActorChangeLocation.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/UserManager.h"

namespace
{
// The windows of the avatar and its animals close at every change out of a game state.
const char* const kAvatarWindows[] = {"GuiInventory", "GuiCustomize", "GuiAnimalList", "GuiAnimalStatus",
                                      "GuiAvatarStatus"};

bool IsRidingState(const String& name)
{
    return name == "stabling" || name == "training";
}

// The location of a location state, else the state's name.
WString PlaceOf(const Game& game, const String& name)
{
    WString location;
    return game.GetStateLocation(name, location) ? location : ToWide(name);
}
} // namespace

void Game::AddApplicationStates()
{
    // The states are keyed by their own names, so two with the same name would leave only the
    // later one.
    for (ApplicationState* state : GetGameStates())
        if (state)
            m_states[state->GetName()] = state;
}

void Game::SetStateAndLocation(const String& state, const WString& location, const WString& entry, bool fromMenu)
{
    if (fromMenu && state == "mainmenu")
        STATEMAINMENU()->m_bFromMenu = true;
    // Without a location this is a plain state change: the quest system's location and the entry
    // name stay as they are.
    if (location.empty())
    {
        SetNextState(state, false);
        return;
    }
    // The cast gives null both for an unknown state and for one that has no location. Either way
    // the error is logged and the change is still requested, without the location.
    auto* target = dynamic_cast<LocationState*>(GetState(state));
    if (!target)
    {
        ErrorAt(u"Game", __LINE__)->DebugFormat(u"Tried to set invalid location state! (#,#)", location, ToWide(state));
        SetNextState(state, false);
        return;
    }
    // Compared before SetLocation replaces the old name. A new location in the state that already
    // runs, say from one airport to another, needs the force to be entered again.
    const bool force = target->GetLocationName() != location;
    target->SetLocation(location);
    SetNextState(state, force);
    QUESTSYSTEM()->SetCurrentLocation(ToNarrow(target->GetLocationName()));
    if (!entry.empty())
        target->SetEntryName(entry);
}

bool Game::GetLocationName(WString& out) const
{
    return GetStateLocation(GetCurrentState(), out);
}

bool Game::GetStateLocation(const String& name, WString& out) const
{
    const auto* state = dynamic_cast<const LocationState*>(GetState(name));
    // On failure the caller's string is left untouched; PlaceOf relies on the result alone.
    if (!state)
        return false;
    out = state->GetLocationName();
    return true;
}

bool Game::AllowStateChange(const String& next, const String& current)
{
    ObjectAction::DeselectObject(false);
    if (IsGameStateName(current))
    {
        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        if (avatar)
        {
            GameObjectPtr actor;
            // The flag is false when the state being left is stabling or training, and true
            // otherwise.
            USERMANAGER()->GetCurrentUserActor(actor, !IsRidingState(current));
            // Riding needs a mounted animal.
            if (IsRidingState(next) && current != "loadgame" && (!actor || !actor->GetBoolVariable(ANIMAL)))
            {
                // The refusal returns before the clearing further down, which would wipe this
                // notice. Example: "outdoor" to "training" on foot is refused with the windows
                // left open, though the selection is already gone; "loadgame" to "training" skips
                // the test.
                GUINOTICE()->ClearNotices();
                GUINOTICE()->AddNotice(NoticeData("mounted"));
                return false;
            }
        }
        for (const char* window : kAvatarWindows)
            CloseWindowOfClass(window);
        // From "airport" to "room" only the avatar's windows close; from "airport" to "mainmenu",
        // which is no game state, all the game's windows go.
        if (!IsGameStateName(next))
            CloseAllGameWindows();
    }
    GUINOTICE()->ClearNotices();
    GUINOTICE()->Close();
    GUINOTICE()->Close();
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->ReleaseEnvironmentSound();
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->PerformRemovals();
    return true;
}

bool Game::OnStateChanged(const String& current, const String& previous)
{
    // Both places are worded by PlaceOf, so an objective meets a location name for location states
    // and a state name for the others.
    QUESTSYSTEM()->SendObjectiveEvent(ActorChangeLocation(PlaceOf(*this, current), PlaceOf(*this, previous)));
    GUIFRONTMENUINVENTORY()->UpdateButtonsFor(current);
    return true;
}
