#pragma once
// The list of the known users that the profile chooser and the avatar selection share: one
// row a user, named with the user's number and captioned with the name, whose button and text
// are linked to a selection holder named with the selected number: the highlight draws that
// row's ground blue, the one under the mouse lighter and the others not at all.
#include "base/utils/Types.h"

namespace gui
{
class Button;
class ScrollableContainer;
class Text;
} // namespace gui

// Rebuilds the list from the user manager's table, in its order; rows are the new buttons, for
// the caller's click handler.
void FillUserRows(gui::ScrollableContainer* list, gui::Text* holder, const WString& tooltip,
                  STDvector<gui::Button*>& rows);
// Selects user NUMBER (0: none) in the holder: its name the number, its text the user's name,
// which the rows' highlight compares with each row's caption.
void HoldUser(gui::Text* holder, uint32 number);
// The user number a row's or the holder's name holds; 0 for none.
uint32 UserNumberOf(const WString& name);
