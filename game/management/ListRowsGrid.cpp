/*
 * Collects a management window's list, scroll bar and cell grid, and places a window's timed
 * handler with the GUI host under a name. Build stops at the first missing part, so the layout is
 * complete only once it returns true. The timer's registered flag guards both ways, so a handler
 * goes in once and comes out once.
 */
#include "game/management/ListRowsGrid.h"

#include "base/gui/ScrollableContainer.h"

#include "base/gui/GuiHost.h"
#include "base/gui/Picture.h"
#include "base/utils/EventData.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/management/RouteWindows.h"

bool ListRowsGrid::Build(gui::Container* window)
{
    // The list and its scroll bar.
    list = dynamic_cast<gui::ScrollableContainer*>(
        window->Find(u"list", gui::ScrollableContainer::TYPE, true, true));
    if (!list || !InitScrollBar(window, list, u"scrollitem_bottom", u"scrollitem_top", u"scrollitem_back",
                                u"scrollitem_thumb"))
        return false;
    KeepScrollBarPlace(list, scrollHome);
    // The grid from the placeholder cells.
    gui::Picture* cell = FindHudControl<gui::Picture>(window, u"listentry_0_0");
    if (!cell)
        return false;
    // The size is read before InitGuiGrid, since the placeholder cells do not outlive the grid's
    // set-up.
    width = cell->GetPixelWidth();
    height = cell->GetPixelHeight();
    if (!InitGuiGrid(u"listentry_", list, window))
        return false;
    firstCell[0] = list->m_fGridOriginX;
    firstCell[1] = list->m_fGridOriginY;
    window->BringToFront(list);
    return true;
}

bool ListRowsTimer::RegisterNow(EventCallback* callback, float seconds)
{
    return gui::GuiHost::Get()->RegisterCallback(name, callback, evtTimer, 0, 0, RouteTimerTicks(seconds), 1);
}

void ListRowsTimer::Unregister()
{
    if (!registered)
        return;
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, name);
    registered = false;
}
