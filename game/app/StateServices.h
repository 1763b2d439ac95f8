#pragma once
// What the game's states share: the load bar every enter and leave starts with, the level
// folders their location files come from, and the windows they open and close by class
// name (a window the front end does not have yet is skipped).
#include "base/utils/Types.h"

class Application;
class GameObjectPtr;
namespace gui
{
class LoadBar;
}

// The running application, or null.
Application* GetStateApplication();
// The load bar; without one "Could not get Loadbar, App will quit" goes to the error log and
// the program quits without asking, and the caller goes on without bar steps (null).
gui::LoadBar* FetchStateLoadBar();
// One step of the bar with its text; nothing without a bar.
void StepStateLoadBar(gui::LoadBar* bar, const char16_t* text);
// Loads a location file from the level folders; on failure "Could not load location #" with
// the path goes to the debug log.
bool LoadLevelLocation(const WString& path, bool fromMainMenu);
void OpenWindowOfClass(const char* className);
void CloseWindowOfClass(const char* className);
void RefreshWindowOfClass(const char* className);
// Every game window but the main menu and credits.
void CloseAllGameWindows();
// The data object's string list (root folder "."); empty when the object or list is missing.
WStringList ReadStateMusicList(const char16_t* object, const char* variable);
// Switches the AI controller "directactor" when it is registered.
void EnableDirectActorControl(bool enabled);
// The location file of the test states: the name with ".loc" unless its lower-case
// extension already holds "loc".
WString WithLocationExtension(const WString& location);
// The graphics system's switch for drawing the terrain ground; nothing without graphics.
void SetGroundDrawn(bool drawn);
// The current user's avatar; empty without one.
GameObjectPtr CurrentStateAvatar();
