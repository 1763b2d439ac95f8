#pragma once
// The root of the GUI tree and its one entry for input: routes mouse and key events to the
// modal containers (most recent first) and then to the tree, keeps the keyboard focus,
// refreshes hover, delivers the queued GUI events after each input event, steps the
// controllers on the timer and draws the whole GUI through the installed renderer.
// The console gets the mouse first and draws on top; the replay text shows while the event
// system replays a record. It also pools the message boxes, makes the text edit dialog and
// opens test views of layout tables. The tooltip is fed on every mouse move and drawn over
// the window of its component.
#include <unordered_map>

#include "base/gui/Container.h"
#include "base/gui/LoadBar.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

namespace gui
{
class ButtonBase;
class LoadSave;
class MessageBoxW;
class IGuiTexture;
class Text;

struct GuiEvent
{
    Component* sender;
    int32 eventId;
};

class Manager : public Container, public Singleton<Manager>
{
public:
    Manager();
    ~Manager() override;

    // Stores the screen size, registers the input handlers with the host and makes the
    // plain rectangle texture.
    bool Initialize(const WString& fontName, int32 width, int32 height);
    // The same in the window's argument order; the window is not used.
    bool Initialize(void* window, int32 width, int32 height, const WString& fontName);
    // The shutdown: drops callbacks and textures and deletes the children.
    void Clear() override;
    void Draw() override;

    int32 GetScreenWidth() const { return m_iScreenWidth; }
    int32 GetScreenHeight() const { return m_iScreenHeight; }
    const WString& GetDefaultFontName() const { return m_sDefaultFontName; }
    int16 GetDefaultFontSize() const { return m_iDefaultFontSize; }
    bool IsInputEnabled() const { return m_bInputEnabled; }
    void SetInputEnabled(bool enabled) { m_bInputEnabled = enabled; }

    // The input handlers as the event system calls them.
    bool UpdateGui(const EventData& event);
    bool MouseMove(const EventData& event);
    bool MouseDoubleClickL(const EventData& event);
    bool MouseDoubleClickM(const EventData& event);
    bool MouseDoubleClickR(const EventData& event);
    bool MouseWheel(const EventData& event);
    bool MouseReleaseL(const EventData& event);
    bool KeyPressChar(const EventData& event);
    bool KeyPress(const EventData& event);
    bool KeyRepeat(const EventData& event);
    bool KeyRelease(const EventData& event);
    // Hover under a still pointer, then the queued events.
    void RefreshHover();
    // The console's look and the error system's console records into it.
    void BuildConsole();
    Text* GetReplayText() const { return m_pReplayText; }

    // GUI events.
    void PostEvent(Component* sender, int32 eventId);
    void DispatchEvents();
    size_t GetQueuedEventCount() const { return m_events.size(); }
    // Deleted when the outermost delivery of GUI events has ended, at once outside one: a
    // handler may drop the component it runs in. The component must have left its parent.
    void DeleteAfterDispatch(Component* component);

    // Modal containers, the most recent at the front.
    bool IsModalOpen() const { return !m_modals.empty(); }
    bool IsModal(const Component* component) const;
    void HideModals(bool visible);
    void PushModal(Container* container);
    // True when it was in the list.
    bool RemoveModal(Container* container);
    const STDvector<Container*>& GetModals() const { return m_modals; }

    // Focus.
    Component* GetFocus() const { return m_pFocus; }
    void SetFocus(Component* component) { m_pFocus = component; }
    Component* GetPendingFocus() const { return m_pPendingFocus; }
    void SetPendingFocus(Component* component) { m_pPendingFocus = component; }
    Component* GetFocusPreview() const { return m_pFocusPreview; }
    void SetFocusPreview(Component* component) { m_pFocusPreview = component; }
    Component* GetHighlighted() const { return m_pHighlighted; }
    Controller* GetHighlightColorController() const { return m_pHighlightColor; }
    Controller* GetHighlightSizeController() const { return m_pHighlightSize; }
    bool IsLeftDown() const { return m_bLeftDown; }
    bool IsLeftPressTaken() const { return m_bLeftPressTaken; }
    bool IsPointerOverGui() const { return m_bPointerOverGui; }

    // Fills a rectangle through the rectangle picture; nothing without one.
    void DrawRect(int32 height, const GuiColor& colour, int32 x, int32 y, int32 width);
    IGuiTexture* GetRectangleTexture() const { return m_pRectangleTexture; }

    // The component goes away: every reference the manager keeps to it is dropped.
    void ForgetComponent(Component* component);

    // Buttons made from layout tables, found by owner and name (narrow copies).
    void RegisterButton(ButtonBase* button);
    void UnregisterButton(ButtonBase* button);
    // The first button registered with both names, else null.
    ButtonBase* FindButton(const String& ownerName, const String& buttonName) const;
    // Every button's click (and every radio button's toggle) ends here: the click listener
    // hears (button name, owner name).
    void OnButtonClicked(Component* button);
    // Owned; a previous one is freed; null removes it.
    void SetClickListener(Callback2Param<void, const String&, const String&>* listener);
    // The end of every container's Open and Close: the listeners hear its owner name.
    void NotifyOpen(const Component* container);
    void NotifyClose(const Component* container);
    // Owned; a previous one is freed; null removes it.
    void SetOpenListener(Callback1Param<void, const String&>* listener);
    void SetCloseListener(Callback1Param<void, const String&>* listener);

    // The pulse that draws the eye to one button: its tint swings and its first state
    // picture grows and shrinks while it is enabled and not pressed. One button at a time;
    // anything but a button with a first state picture only stops the current pulse.
    void HighlightComponent(Component* button);
    // The registered button of that owner; a name not registered only stops the pulse.
    void HighlightButton(const String& buttonName, const String& ownerName);
    // Swinging to its parent's blink colour at its parent's interval.
    void HighlightButtonInParentColour(const String& buttonName, const String& ownerName);
    // Swinging between white and the colour at the half-cycle, without the size pulse; a
    // component of -1 and an interval of 0 take the style defaults' blink.
    void HighlightButtonWithColour(Component* button, float r, float g, float b, float a, int32 interval);
    void StopHighlight();

    // Made and built on first use; null before Initialize and after Clear.
    LoadBar* GetLoadBar();
    // Asks with up to three button codes (MessageBoxW's codes; 8 to 10 show the labels,
    // which are language keys of the folder, "global" when it is empty) and answers the
    // chosen one, 11 when the box closed without a choice. A box of the pool that is not
    // showing is reused; one asked from inside another box's loop gets a box of its own.
    // Before Initialize, and when no GUI box can be built, the platform's box answers;
    // before Initialize in full screen nothing is shown and the answer is 11.
    int32 ShowMessageBox(const WString& captionKey, const WString& textKey, int32 code1, int32 code2, int32 code3,
                         const WString& label1 = {}, const WString& label2 = {}, const WString& label3 = {},
                         const WString& folder = {});
    // A box that does not wait: it opens over the GUI and returns at once, and answered
    // (owned) hears the chosen code when a button is pressed. The box is not one of the
    // pool, so a question asked meanwhile never takes it; a newer notice replaces the one
    // showing, whose listener is freed unheard. False, the listener freed, before
    // Initialize and when the box cannot be built.
    bool ShowMessageBoxModeless(const WString& captionKey, const WString& textKey, int32 code1, int32 code2,
                                int32 code3, Callback1Param<void, int32>* answered, const WString& folder = {});
    MessageBoxW* GetModelessBox() const { return m_pModelessBox; }
    // A new dialog each time, with one line of entry; 12 when it cannot be built.
    int32 ShowTextEditDialog(WString& text, const WString& captionKey, const WString& textKey, int32 code1,
                             int32 code2, int32 code3, const WString& label1 = {}, const WString& label2 = {},
                             const WString& label3 = {}, const WString& folder = {});
    const STDvector<MessageBoxW*>& GetMessageBoxes() const { return m_messageBoxes; }
    // The file chooser's Show (0 load, 1 save, 2 cancel); 2 before Initialize, while it is
    // already showing or when it cannot be built (the next call tries again).
    int32 ShowLoadSave(const WString& caption, WString& outPath, const WString& extension, WString& folder,
                       bool loadAllowed, bool saveAllowed, const WString& startName);
    LoadSave* GetLoadSave() const { return m_pLoadSave; }
    // A developer's view of the table; a folder named like "1024x768" is taken as the
    // resolution of its textures.
    void ShowTestLayout(const WString& tablePath, const WString& folder);
    // Quitting: every modal container closes, so that every modal loop ends.
    void ResetModalState();

    // The modal loops' ways to keep the program going; both owned, a previous one freed.
    void SetFrameCallback(Callback<void>* callback);
    void SetMessageCallback(Callback<bool>* callback);
    Callback<void>* GetFrameCallback() const { return m_pFrame; }
    Callback<bool>* GetMessageCallback() const { return m_pMessage; }

    // Full screen: a message box before Initialize shows nothing. Debug: a loaded layout's
    // tooltips show where a text is missing.
    void SetFullscreen(bool on) { m_bFullscreen = on; }
    void SetDebug(bool on) { m_bDebug = on; }

    bool m_bFullscreen = false;
    bool m_bDebug = false;

private:
    // One call of an input operation on a component.
    struct InputCall
    {
        bool (Component::*xy)(int32, int32, bool);
        bool (Component::*value)(int32, bool);
        int32 x;
        int32 y;
        int32 argument;
        bool operator()(Component* component, bool handled) const
        {
            return xy ? (component->*xy)(x, y, handled) : (component->*value)(argument, handled);
        }
    };
    // The events of one DispatchEvents, so that a deleted sender can be struck from it.
    struct Delivery
    {
        STDvector<GuiEvent> events;
        Delivery* outer;
    };

    InputCall PointerCall(bool (Component::*op)(int32, int32, bool)) const;
    static InputCall ValueCall(bool (Component::*op)(int32, bool), int32 argument);
    // The modal containers, then the children; true when a child or a modal took it.
    bool Route(const InputCall& call, bool handled);
    // Both route and then make the pending focus the focus and deliver the events.
    bool RouteKey(const InputCall& call);
    // Modal containers, at most once each, even when the list changes on the way.
    bool RouteModals(const InputCall& call, bool handled);
    // The console, when it exists, with the handled flag given; true when it took the event.
    bool ServeConsole(const InputCall& call, bool handled);
    void BuildReplayText();
    bool ButtonResult(bool childTook) const { return IsModalOpen() || childTook; }
    bool LeftDown();
    bool MiddleOrRight(bool (Component::*op)(int32, int32, bool), bool* flag, bool down, bool alwaysFalse);
    bool DoubleClick(bool (Component::*op)(int32, int32, bool));
    void RegisterHandlers();

    struct ButtonRecord
    {
        String ownerName;
        String buttonName;
        ButtonBase* button;
    };

    void OnModelessButton(Component* box);
    // The pulse's two controllers on the button; false, nothing made, for no button.
    bool StartHighlight(Component* component, const GuiColor& colour, int32 interval, float pulse);
    void SetModelessListener(Callback1Param<void, int32>* answered);

    STDvector<MessageBoxW*> m_messageBoxes;
    MessageBoxW* m_pModelessBox = nullptr;
    Callback1Param<void, int32>* m_pModelessAnswered = nullptr;
    int32 m_aModelessCodes[3] = {};
    LoadSave* m_pLoadSave = nullptr;
    LoadBar* m_pLoadBar = nullptr;
    IGuiTexture* m_pTooltipTexture = nullptr;
    // Records in registration order (FindButton takes the first match); a removed record is
    // emptied in place and the list compacted once half of it is empty, so a big layout's
    // teardown does not walk the whole list per button.
    STDvector<ButtonRecord> m_buttons;
    struct ButtonPlace
    {
        size_t last = 0;
        uint32 records = 0;
    };
    std::unordered_map<ButtonBase*, ButtonPlace> m_buttonPlaces;
    size_t m_uEmptyButtonRecords = 0;
    void CompactButtons();
    Callback2Param<void, const String&, const String&>* m_pClickListener = nullptr;
    Callback1Param<void, const String&>* m_pOpenListener = nullptr;
    Callback1Param<void, const String&>* m_pCloseListener = nullptr;
    Callback<void>* m_pFrame = nullptr;
    Callback<bool>* m_pMessage = nullptr;
    bool m_bInputEnabled = true;
    bool m_bHandlersRegistered = false;
    WString m_sDefaultFontName = u"Verdana";
    int16 m_iDefaultFontSize = 14;
    int32 m_iScreenWidth = 1;
    int32 m_iScreenHeight = 1;
    Controller* m_pHighlightColor = nullptr;
    Controller* m_pHighlightSize = nullptr;
    Component* m_pHighlighted = nullptr;
    bool m_bPointerOverGui = false;
    bool m_bCursorReset = false;
    bool m_bLeftPressTaken = false;
    bool m_bLeftDown = false;
    bool m_bMiddleDown = false;
    bool m_bRightDown = false;
    STDvector<GuiEvent> m_events;
    Delivery* m_pDelivery = nullptr;
    STDvector<Component*> m_afterDispatch;
    Component* m_pFocus = nullptr;
    Component* m_pPendingFocus = nullptr;
    Component* m_pFocusPreview = nullptr;
    STDvector<Container*> m_modals;
    Component* m_pRectanglePicture = nullptr;
    IGuiTexture* m_pRectangleTexture = nullptr;
    Text* m_pReplayText = nullptr;
};
} // namespace gui

gui::Manager* GUIMANAGER();
