#pragma once
// What the new game's windows (avatar creation and selection, mission and free-play
// selection, profile chooser) share: the way back to the main menu, the texts and money they
// show, the cursor, and whether a window is there for the player to act on.
#include "base/utils/Types.h"

class GuiAppContainer;

// The application's next state is the main menu.
void ChangeToMainMenu();
// The text of the label in the language folder, which stays selected.
WString FolderText(const char16_t* folder, const WString& label);
// With thousands separators, as the balance writes money.
WString MoneyText(int64 value);
void SetWindowCursor(int32 cursor);
// The current user's avatar object is destroyed; nothing without one.
void DestroyCurrentUserAvatar();
// Loaded, visible, neither closing nor closed, and the GUI takes input.
bool IsShownForInput(const GuiAppContainer& window);
