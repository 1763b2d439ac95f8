/*
 * Free helpers that the route windows call to reach users, language texts, the week plan and
 * object variables. They keep no state of their own and ask the game's singletons anew on each
 * call. The user and week plan helpers first test that their singleton exists and otherwise answer
 * with an empty pointer, zero or false. The text helpers do change shared state: they leave the
 * language set to the folder they looked in.
 */
#include "game/management/RouteWindows.h"

#include <algorithm>
#include <sstream>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

GameObjectPtr RouteAvatarOf(int32 player)
{
    // The pointer stays empty without a user manager or for a negative player, so callers must
    // test it.
    GameObjectPtr avatar;
    if (UserManager::Exists() && player >= 0)
        USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
    return avatar;
}

GameObjectPtr RouteUserAvatar()
{
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar;
}

int32 RoutePlayerCount()
{
    return UserManager::Exists() ? USERMANAGER()->m_iPlayerCount : 0;
}

// The current player number, counted 0 outside the players.
int32 RouteCurrentPlayer()
{
    return UserManager::Exists() ? USERMANAGER()->GetDisplayedPlayer() : 0;
}

bool RoutePlayerNumber(const GameObjectPtr& avatar, int32& out)
{
    // A null avatar and an avatar without the variable both end as a null number, which leaves out
    // as the caller had it.
    const int32* number = avatar ? FindVariable<int32>(*avatar, PLAYERNUMBER) : nullptr;
    if (number)
        out = *number;
    return number != nullptr;
}

WString RouteText(const char16_t* folder, const WString& label)
{
    LanguageImpl* language = LANGUAGE();
    // The folder belongs to the shared language object, so it is set right before each lookup;
    // otherwise the label would be sought in the folder of whoever asked last.
    language->SetFolder(folder);
    return language->GetEntry(label).textual;
}

WString RouteHint(const char16_t* folder, const WString& label)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    return language->GetEntry(label).hint;
}

// The airport's name in the language, the label itself when it has none.
WString RoutePortText(const String& port)
{
    const WString label = ToWide(port);
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"port");
    const WString& text = language->FindEntry(label).textual;
    return text.empty() ? label : text;
}

// The week plan's tab is up: open or opening.
bool RouteScheduleShown()
{
    if (!GuiAirplaneinfoSchedule::Exists())
        return false;
    const GuiAirplaneinfoSchedule* tab = GUIAIRPLANEINFOSCHEDULE();
    return tab->IsOpen() || tab->IsOpening();
}

GameObjectPtr RouteScheduleAirplane()
{
    return GuiAirplaneinfoSchedule::Exists() ? GUIAIRPLANEINFOSCHEDULE()->GetAirplane() : GameObjectPtr();
}

// The week plan takes flights: shown, with an airplane whose plan is not periodic.
bool RouteScheduleTakesFlights()
{
    const GameObjectPtr airplane = RouteScheduleAirplane();
    return airplane && RouteScheduleShown() &&
           FindValueOr<uint16>(*airplane, PERIODICSCHEDULE, uint16(0)) == 0;
}

float RouteAirplaneRange(const GameObject& airplane)
{
    // The game's tables give every airplane a float of 0 until its parts are computed: then
    // the data's whole km hold.
    const float* exact = FindVariable<float>(airplane, RANGE);
    // One key is looked up under two types. A float of 0 with whole data of 5000 gives 5000.0,
    // while a float of 5200.5 wins over the data.
    return exact && *exact > 0.0f ? *exact : static_cast<float>(FindValueOr<uint32>(airplane, RANGE, 0u));
}

uint16 RouteTimerTicks(float seconds)
{
    // Capping comes before the narrowing cast: 70000 ticks would otherwise wrap to 4464 and fire
    // far too early, whereas now they become 65535.
    return static_cast<uint16>(std::min<uint32>(HudTicks(seconds), 0xFFFFu));
}

void RouteCloseWindow(const char* className)
{
    const GameWindowAccessor accessor = FindWindowAccessor(className);
    // A class without an accessor and an accessor that returns no window both end here quietly.
    if (GuiAppContainer* window = accessor ? accessor() : nullptr;
        window && (window->IsOpen() || window->IsOpening()))
        window->Close();
}

WString RouteObjectName(uint32 objectId)
{
    GameObjectPtr object;
    // Id 0 names no object and is not looked up; the empty pointer then gives the empty name.
    if (objectId != 0)
        GameObjectManager::GetInstance()->GetObject(objectId, &object);
    return object ? FindValueOr<WString>(*object, OBJECTNAME, WString()) : WString();
}

WString RouteFloatText(float value)
{
    std::ostringstream text;
    text << value;
    return ToWide(text.str());
}
