#pragma once
// What the airplane and the cabin part lists do alike: their grid of rows and its scroll bar,
// the folders a holder's parts come from, what hangs on the holder now, and placing and
// dropping the rows. What a list shows and which parts fit it stays with the list.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

namespace gui
{
class Container;
class ScrollableContainer;
} // namespace gui

// The object of id; empty for id 0 or an unknown one.
GameObjectPtr PartListObject(uint32 id);
// The part's first parent slot; empty without one.
String PartListFirstSlot(const GameObject& part);

// The window's "list" with its scroll bar and its grid of "listentry_" cells; keeps the bar's
// place and the first cell's pixel size. False when a piece is missing.
bool BuildPartListGrid(gui::Container* window, gui::ScrollableContainer*& list, float scrollBarPos[2],
                       int32 cellSize[2]);
// Puts the scroll bar back where the layout had it.
void RestorePartListScrollBar(gui::ScrollableContainer* list, const float scrollBarPos[2]);

// The holder's additional attachment folders, then its own.
STDvector<WString> PartListFolders(const GameObject& holder);
// What hangs on holder now: the equipped items of the current user's actor, else its children.
STDvector<uint32> PartListAttachedIds(uint32 actorId, GameObject& holder);
// Whether one of ids is the part of name in folder.
bool PartListHolds(const STDvector<uint32>& ids, const WString& name, const WString& folder);
// Whether the part of name in folder may hang on holder and may be chosen by the player.
bool PartListFits(const WString& folder, const GameObjectPtr& holder, const WString& name);

// Adds row to list at its next grid cell, sized to the cell when it has one.
void PlacePartListRow(gui::ScrollableContainer* list, gui::Container* row, const int32 cellSize[2]);
// Takes row out of its parent and deletes it, now or after the GUI's current events.
void DropPartListRow(gui::Container* row, bool now);
