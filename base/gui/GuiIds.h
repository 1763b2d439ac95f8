#pragma once
// The GUI's small integer ids, drawn at start-up from four counters: component type ids
// (each class's TYPE), GUI event ids, controller type ids and controller event ids. Ids
// are only compared for equality and never stored in files.
#include "base/utils/Types.h"

namespace gui
{
// Each returns the counter's current value and advances it.
int32 NextComponentTypeId();
int32 NextGuiEventId();
int32 NextControllerTypeId();
int32 NextControllerEventId();

// GUI events, posted with the component as sender.
extern const int32 evtOpen;
extern const int32 evtOpened;
extern const int32 evtClose;
extern const int32 evtClosed;
extern const int32 evtMouseEnter;
extern const int32 evtMouseEnterDone;
extern const int32 evtMouseOver;
extern const int32 evtPressedMove;
extern const int32 evtMouseLeave;
extern const int32 evtMouseLeaveDone;
extern const int32 evtPressed;
extern const int32 evtReleased;
extern const int32 evtDoubleClick;
extern const int32 evtKeyDown;
extern const int32 evtKeyUp;
extern const int32 evtActivate;
extern const int32 evtActivateDone;
extern const int32 evtDeactivate;
extern const int32 evtDeactivateDone;
extern const int32 evtRightPressed;
extern const int32 evtRightReleased;
extern const int32 evtRightDoubleClick;
extern const int32 evtClicked;
extern const int32 evtRadioChecked;
extern const int32 evtMessageBoxButton1;
extern const int32 evtMessageBoxButton2;
extern const int32 evtMessageBoxButton3;
extern const int32 evtValueChanged;
extern const int32 evtPageUp;
extern const int32 evtPageDown;
extern const int32 evtCountdownFinished;
extern const int32 evtLoadFile;
extern const int32 evtSaveFile;
extern const int32 evtTextEnter;
extern const int32 evtTextChanged;
extern const int32 evtTextEscape;
// The developer windows: an object row was picked; a folder row was selected.
extern const int32 evtObjectSelected;
extern const int32 evtFolderSelected;

// Events of a controller's own finish callbacks.
extern const int32 evtControllerFinished;
extern const int32 evtSirenTurn;
extern const int32 evtSirenReachedA;
extern const int32 evtSirenReachedB;
} // namespace gui
