#pragma once
// What the avatar's and the animals' status pages share: a bar row made from the layout's
// cells "bargreen_<x>_<y>" and "barred_<x>_<y>" (the green picture the bar, the red one its
// full rectangle), satisfactions clamped for a bar (no number counts as empty), the pages'
// timed handlers every 10 timer ticks and the frame's tab toggling.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/EventData.h"
#include "base/utils/Types.h"

class GameObject;
namespace gui
{
class Container;
class LifeBar;
} // namespace gui

// The bar of that cell as a new child of the page; null when a cell cannot be had.
gui::LifeBar* MakeStatusBar(gui::Container* page, int32 column, int32 row);
// Into [0, 1]; not above 0, and no number, give 0.
float ClampSatisfaction(float value);
void ShowSatisfaction(gui::LifeBar* bar, float value);
// The object's "sat" variable of the need; false when it has none.
bool FindSatisfaction(const GameObject& object, int32 need, float& out);
// The object of the animal list's selected entry; none without a list or a selection.
GameObjectPtr SelectedStatusAnimal();
// The object of that id; none for 0 or an id no object has.
GameObjectPtr StatusObject(uint32 id);
// The cell of that prefix, column and row as the layout names it.
WString StatusCellName(const char16_t* prefix, int32 column, int32 row);
// The page's timed handler every interval timer ticks, registered once.
template <class Page>
bool RegisterStatusTimer(Page* page, const char* name, bool (Page::*handler)(const EventData&),
                         uint16 interval = 10, uint16 level = 0);
void UnregisterStatusTimer(const char* name);
// Opens page when it is closed or closing, else closes it.
void ToggleStatusPage(gui::Container* page);
// The frame, then the front menu, to the front of the GUI manager.
void RaiseStatusFrame(gui::Container* frame);

#include "base/gui/GuiHost.h"
#include "base/utils/Callback.h"

template <class Page>
bool RegisterStatusTimer(Page* page, const char* name, bool (Page::*handler)(const EventData&),
                         uint16 interval, uint16 level)
{
    using Handler = MethodCallback1Param<Page, bool, const EventData&>;
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, name);
    return gui::GuiHost::Get()->RegisterCallback(name, NewCallback<Handler>(page, handler), evtTimer, 0, 0,
                                                 interval, level);
}
