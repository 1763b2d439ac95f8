#pragma once
// The game windows' shared helpers: controls assembled from the pictures and buttons a
// layout made (highlighted buttons, toggles, scroll bars, life bars), the icon tables and
// icon files, the registry of windows by layout name and the windows kept above the rest.
// Children are found with create set: a missing one is reported and a blank one of the
// asked type stands in, so a helper fails only when nothing at all is found.
#include "base/utils/Callback.h"
#include "base/utils/Types.h"

class Config;
struct EventData;
class GameObject;
class GuiAppContainer;
namespace gui
{
class Button;
class ButtonBase;
class Component;
class Container;
class IGuiTexture;
class LifeBar;
class Picture;
class RadiobuttonGroup;
class Radiobutton;
class ScrollableContainer;
class ScrollBar;
} // namespace gui

// The window registry: one window per layout name, the last registered one.
void RegisterWindow(GuiAppContainer* window);
// Drops the entry only while it is this window's.
void UnregisterWindow(GuiAppContainer* window);
GuiAppContainer* FindGameWindow(const WString& layoutName);
// Every game window among the GUI manager's top-level components follows the player shown
// and rebuilds what it lists.
void RefreshAllGameWindows();
// Every game window among the GUI manager's children, in their order, follows a switched
// active player.
void NotifyActivePlayerChanged();
// The trade shop's tabs deselected; a building mode ends with its windows, the radar map back.
void ResetTradeShop(GuiAppContainer* shop);

// Accessors of windows by class name, for those the frame reaches without knowing them.
// A window's accessor makes it part of the game: registering one that no table of the frame
// names is an error record.
using GameWindowAccessor = GuiAppContainer* (*)();
void RegisterWindowAccessor(const String& className, GameWindowAccessor accessor);
GameWindowAccessor FindWindowAccessor(const String& className);
// Forgets every accessor (tests and shutdown).
void ClearWindowAccessors();

// Creates the game windows once at start-up, through their accessors, in the order of the
// frame's window table; most only register for loading at their first opening. A window
// without an accessor is one this build does not have yet, and is passed over.
void CreateGameWindows();
// Closes every game window that has an accessor, each once.
void HideAllWindows();
// The pie menus, then the day-change window, each that is opening or open, to the front.
void BringOverlayWindowsToFront();

// A window's handler of every timer tick, registered once however often the window opens
// (the callback is freed when it is registered already) and unregistered once.
void RegisterTickHandler(const char* name, Callback1Param<bool, const EventData&>* callback, uint16 level,
                         bool& registered);
void UnregisterTickHandler(const char* name, bool& registered);

// The calendar's way of writing a value: two digits with a leading zero below 10.
void AppendTwoDigits(WString& out, uint32 value);
// "hh:mm" of the calendar's current time.
WString ClockText();

// The hover and press highlight every game window's buttons have.
void AddStandardButtonHighlight(gui::ButtonBase* button);
// Callbacks are owned from here on, also when the helper fails.
bool InitButton(gui::Container* window, const WString& name, gui::Button*& button, Callback<void>* callback,
                int32 eventId, bool reportMissing);
bool InitButton1Param(gui::Container* window, const WString& name, gui::Button*& button,
                      Callback1Param<void, gui::Component*>* callback);
gui::Radiobutton* InitToggleButton(gui::Container* window, const WString& offName, const WString& onName,
                                   gui::RadiobuttonGroup* group, Callback<void>* callback);
gui::Radiobutton* InitToggleButton1Param(gui::Container* window, const WString& offName, const WString& onName,
                                         gui::RadiobuttonGroup* group, Callback1Param<void, gui::Component*>* callback);
bool InitScrollBar(gui::Container* window, gui::ScrollableContainer* container, const WString& forward,
                   const WString& back, const WString& track, const WString& thumb);
// Takes the control out of its parent and deletes it once the GUI has delivered the current
// events, as it may be the control whose handler runs now; at once without a GUI manager.
void DeleteAfterEvents(gui::Component* control);
// The list's vertical scroll bar's place as the layout set it, kept so that opening the window
// again puts the bar back there; both do nothing without a list or a bar.
void KeepScrollBarPlace(const gui::ScrollableContainer* list, float place[2]);
void RestoreScrollBarPlace(const gui::ScrollableContainer* list, const float place[2]);
gui::ScrollBar* CreateScrollBar(gui::Container* window, const WString& forward, const WString& back,
                                const WString& track, const WString& thumb, bool barVertical, bool sliderVertical);
// The named part of type T anywhere in the container (a missing one is reported and stands
// in blank), brought to the front of its parent and kept at its pixel size; false, out
// null, when none can be had. Made for gui::Picture and gui::Text.
template <class T>
bool GetGuiComponent(const WString& name, gui::Container* container, T*& out);
gui::LifeBar* InitLifeBar(gui::Container* window, const WString& secondBar, gui::Picture* firstBar,
                          bool relativeSizeRules);

// Icons: the layout "iconsize" names the icon types, each picture's texture scale the part
// of an icon texture its icons show. Files lie in every data folder under
// "\menu\icon\<subfolder>\<file>" with ".png", else ".tga"; the earlier folder wins.
bool LoadGameIcons();
// Null for an unknown type or when no folder has the file; textures stay for the run.
gui::IGuiTexture* LoadGuiIcon(const WString& type, const WString& subfolder, const WString& fileName, float& scaleU,
                              float& scaleV);
// Into picture, or into a new one under parent; null (picture untouched) without an icon.
gui::Picture* CreateIconPicture(gui::Picture* picture, gui::Container* parent, const WString& subfolder,
                                const WString& fileName, const gui::Component* rectFrom, const WString& type);
bool FindIconFile(const WString& subfolder, const WString& fileName);
// "subfolder\name" style names of a record's or an object's icon; out stays empty without one.
WString& GetConfigIconName(WString& out, Config& record, const WString& subfolder);
WString& GetObjectIconName(WString& out, GameObject* object, const WString& subfolder);
// The object exists and has its colour: COLORFUR on an animal, else COLORFORTEXSET0.
bool HasColourVariable(uint32 objectId);
