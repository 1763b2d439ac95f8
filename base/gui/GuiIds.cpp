/*
 * Hands out consecutive numbers from four separate counters, each starting at 0, and draws the
 * event ids while the program's globals are being initialised. Since the families count
 * independently, a GUI event and a controller event can carry the same number, so an id means
 * something only within its own family. The header's extern declarations must stay included here:
 * without them these const globals would be private to this file and other files could not link to
 * them.
 */
#include "base/gui/GuiIds.h"

namespace gui
{
namespace
{
// Function-local counters, so that an id initialised in any file finds its counter ready.
int32 Advance(int32& counter)
{
    // Post-increment: a counter at 5 gives 5 and moves on to 6.
    return counter++;
}
} // namespace

int32 NextComponentTypeId()
{
    static int32 s_counter = 0;
    return Advance(s_counter);
}

int32 NextGuiEventId()
{
    static int32 s_counter = 0;
    return Advance(s_counter);
}

int32 NextControllerTypeId()
{
    static int32 s_counter = 0;
    return Advance(s_counter);
}

int32 NextControllerEventId()
{
    static int32 s_counter = 0;
    return Advance(s_counter);
}

// In one file, so that the event ids follow this order.
const int32 evtOpen = NextGuiEventId();
// These globals take their values in order of definition, so evtOpened is evtOpen + 1 and
// evtMouseEnter is evtOpen + 4. A global in another file that copies one of them during start-up
// may still read 0.
const int32 evtOpened = NextGuiEventId();
const int32 evtClose = NextGuiEventId();
const int32 evtClosed = NextGuiEventId();
const int32 evtMouseEnter = NextGuiEventId();
const int32 evtMouseEnterDone = NextGuiEventId();
const int32 evtMouseOver = NextGuiEventId();
const int32 evtPressedMove = NextGuiEventId();
const int32 evtMouseLeave = NextGuiEventId();
const int32 evtMouseLeaveDone = NextGuiEventId();
const int32 evtPressed = NextGuiEventId();
const int32 evtReleased = NextGuiEventId();
const int32 evtDoubleClick = NextGuiEventId();
const int32 evtKeyDown = NextGuiEventId();
const int32 evtKeyUp = NextGuiEventId();
const int32 evtActivate = NextGuiEventId();
const int32 evtActivateDone = NextGuiEventId();
const int32 evtDeactivate = NextGuiEventId();
const int32 evtDeactivateDone = NextGuiEventId();
const int32 evtRightPressed = NextGuiEventId();
const int32 evtRightReleased = NextGuiEventId();
const int32 evtRightDoubleClick = NextGuiEventId();
const int32 evtClicked = NextGuiEventId();
const int32 evtRadioChecked = NextGuiEventId();
const int32 evtMessageBoxButton1 = NextGuiEventId();
const int32 evtMessageBoxButton2 = NextGuiEventId();
const int32 evtMessageBoxButton3 = NextGuiEventId();
const int32 evtValueChanged = NextGuiEventId();
const int32 evtPageUp = NextGuiEventId();
const int32 evtPageDown = NextGuiEventId();
const int32 evtCountdownFinished = NextGuiEventId();
const int32 evtLoadFile = NextGuiEventId();
const int32 evtSaveFile = NextGuiEventId();
const int32 evtTextEnter = NextGuiEventId();
const int32 evtTextChanged = NextGuiEventId();
const int32 evtTextEscape = NextGuiEventId();
const int32 evtObjectSelected = NextGuiEventId();
const int32 evtFolderSelected = NextGuiEventId();

const int32 evtControllerFinished = NextControllerEventId();
const int32 evtSirenTurn = NextControllerEventId();
const int32 evtSirenReachedA = NextControllerEventId();
const int32 evtSirenReachedB = NextControllerEventId();
} // namespace gui
