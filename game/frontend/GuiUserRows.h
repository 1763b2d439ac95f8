#pragma once
// The list of the known users that the profile chooser and the avatar selection share: one
// orange row a user, named with the user's number and captioned with the name, all linked to
// a selection holder whose name is the selected number, so that the selected row shows it.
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
// The user number a row's or the holder's name holds; 0 for none.
uint32 UserNumberOf(const WString& name);
