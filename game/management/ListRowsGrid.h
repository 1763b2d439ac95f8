#pragma once
// The parts a management list window keeps of its layout and its timed rebuild, light enough
// for the windows' headers; the rows' placing and sorting are in ListRows.h.
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/Types.h"

namespace gui
{
class Container;
class ScrollableContainer;
} // namespace gui

// The list's layout parts: the scroll list "list" with its bar "scrollitem_*", the bar's home
// place, and the grid measured from the placeholder cells "listentry_<x>_<y>" (deleted), each
// row at the first cell's pixel size.
struct ListRowsGrid
{
    gui::ScrollableContainer* list = nullptr;
    float scrollHome[2] = {0.0f, 0.0f};
    float firstCell[2] = {0.0f, 0.0f};
    int32 width = 0;
    int32 height = 0;

    // Fetches them from the window and brings the list to its front; false when a part is
    // missing or the placeholders make no grid.
    bool Build(gui::Container* window);
};

// A window's timed handler of that many seconds under its name, registered at most once.
struct ListRowsTimer
{
    String name;
    bool registered = false;

    template <class Window>
    void Register(Window* window, bool (Window::*handler)(const EventData&), float seconds)
    {
        if (!registered)
            registered = RegisterNow(
                NewCallback<MethodCallback1Param<Window, bool, const EventData&>>(window, handler), seconds);
    }
    void Unregister();

private:
    // Takes the callback.
    bool RegisterNow(EventCallback* callback, float seconds);
};
