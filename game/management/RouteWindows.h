#pragma once
// What the route list, its rows and the route info window share: the airlines' avatars, the
// language's texts, the week plan's airplane and whether its tab is up.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class GameObject;

GameObjectPtr RouteAvatarOf(int32 player);
GameObjectPtr RouteUserAvatar();
int32 RoutePlayerCount();
// The current player number, counted 0 outside the players.
int32 RouteCurrentPlayer();
// Its PLAYERNUMBER; false (out untouched) without one.
bool RoutePlayerNumber(const GameObjectPtr& avatar, int32& out);
WString RouteText(const char16_t* folder, const WString& label);
WString RouteHint(const char16_t* folder, const WString& label);
// The airport's name in the language, the label itself when it has none.
WString RoutePortText(const String& port);
// The week plan's tab is up: open or opening.
bool RouteScheduleShown();
GameObjectPtr RouteScheduleAirplane();
// The week plan takes flights: shown, with an airplane whose plan is not periodic.
bool RouteScheduleTakesFlights();
// The airplane's RANGE: the float once its parts computed it (above 0), else the data's whole km.
float RouteAirplaneRange(const GameObject& airplane);
// A timed handler's interval of that many seconds in the GUI's ticks, at most 16 bits.
uint16 RouteTimerTicks(float seconds);
// Closes the window of that class when it is open or opening.
void RouteCloseWindow(const char* className);
// The object's OBJECTNAME; empty when the object or its name is not there.
WString RouteObjectName(uint32 objectId);
// A float as a stream writes it: up to six significant digits, no separators.
WString RouteFloatText(float value);
