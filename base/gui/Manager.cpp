/*
 * Serves as the root container of the GUI: it draws the layers, queues and delivers events, and
 * shows boxes, dialogs and the loading screen. Components post events that DispatchEvents delivers
 * later, and deletions asked for meanwhile wait until the outermost delivery ends. Many members
 * point at components without owning them, so ForgetComponent has to clear each such pointer when
 * a component goes. The modal list, newest first, decides what is drawn on top and which message
 * boxes are free for reuse. Initialize must come first; before it, the services refuse or fall
 * back to a native box.
 */
#include "base/gui/Manager.h"

#include <algorithm>

#include "base/gui/ButtonBase.h"
#include "base/gui/Console.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/Controller.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/LoadSave.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/NativeMessageBox.h"
#include "base/gui/Picture.h"
#include "base/gui/StdControllers.h"
#include "base/gui/TestContainer.h"
#include "base/gui/Text.h"
#include "base/gui/TextEditDialog.h"
#include "base/gui/ToolTip.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"

gui::Manager* GUIMANAGER()
{
    return gui::Manager::Instance();
}

namespace gui
{
namespace
{
// The handlers the manager registers, in registration order. The event types are the
// event system's (global), not the GUI's events of the same names.
struct HandlerRow
{
    // The destructor unregisters by type and name alone, so rows that differ just in their
    // modifier give the same pair more than once.
    const char* name;
    bool (Manager::*handler)(const EventData&);
    int32 type;
    int32 key;
    int32 modifier;
    uint16 interval;
    uint16 level;
};

// ::evtDoubleClick is the event system's type; gui::evtDoubleClick, a GUI event id, would
// shadow it wherever GuiIds.h is seen (as in a unity batch).
const HandlerRow kHandlerRows[] = {
    {"Manager::UpdateGui", &Manager::UpdateGui, ::evtTimer, 0, 0, 1, 3},
    {"Manager::MouseMove", &Manager::MouseMove, ::evtMouseMove, 0, 0, 0, 3},
    {"Manager::MouseDoubleClickL", &Manager::MouseDoubleClickL, ::evtDoubleClick, kInputMouseLeft, 0, 0, 3},
    {"Manager::MouseDoubleClickM", &Manager::MouseDoubleClickM, ::evtDoubleClick, kInputMouseMiddle, 0, 0, 3},
    {"Manager::MouseDoubleClickR", &Manager::MouseDoubleClickR, ::evtDoubleClick, kInputMouseRight, 0, 0, 3},
    {"Manager::MouseWheel", &Manager::MouseWheel, ::evtMouseWheel, 0, 0, 0, 3},
    {"Manager::MouseReleaseL", &Manager::MouseReleaseL, ::evtKeyRelease, kInputMouseLeft, 0, 0, 0},
    {"Manager::KeyPressChar", &Manager::KeyPressChar, ::evtChar, 0, 0, 0, 3},
    {"Manager::KeyPress", &Manager::KeyPress, ::evtKeyPress, 0, 0, 0, 3},
    {"Manager::KeyRepeat", &Manager::KeyRepeat, ::evtKeyRepeat, 0, 0, 0, 3},
    {"Manager::KeyRelease", &Manager::KeyRelease, ::evtKeyRelease, 0, 0, 0, 3},
    // Key handling goes on while Shift or Control is held.
    {"Manager::KeyPress", &Manager::KeyPress, ::evtKeyPress, 0, kInputShift, 0, 3},
    {"Manager::KeyRelease", &Manager::KeyRelease, ::evtKeyRelease, 0, kInputShift, 0, 3},
    {"Manager::KeyPress", &Manager::KeyPress, ::evtKeyPress, 0, kInputControl, 0, 3},
};

// The manager's child that holds the component (a window, box or popup), else null.
const Component* TopLayerOf(const Component* component, const Container* manager)
{
    // Climbs until the parent is the manager: for a button inside a window it returns the window.
    // A component outside the manager's tree, or the manager itself, runs out of parents and gives
    // null.
    while (component && component->GetParent() != manager)
        component = component->GetParent();
    return component;
}
} // namespace

Manager::Manager() : Container(nullptr, Container::TYPE) {}

Manager::~Manager()
{
    // The event system must not call into a manager that is gone.
    if (m_bHandlersRegistered)
        for (const HandlerRow& row : kHandlerRows)
            GuiHost::Get()->UnregisterCallback(row.type, row.name);
    Clear();
}

// Textures and the rectangle picture are made only when missing, so a second call keeps those in
// use. Without a texture manager they stay null, and DrawRect then draws nothing.
bool Manager::Initialize(const WString& fontName, int32 width, int32 height)
{
    m_iScreenWidth = width;
    m_iScreenHeight = height;
    m_sDefaultFontName = fontName;
    m_fRelX = m_fRelY = 0.0f;
    m_fRelWidth = m_fRelHeight = 1.0f;
    m_iPixelX = m_iPixelY = 0;
    m_iPixelWidth = width;
    m_iPixelHeight = height;
    m_iDefaultFontSize = 14;
    // The button records, the places that index into them and the count of empty records belong
    // together and must be reset as one.
    m_buttons.clear();
    m_buttonPlaces.clear();
    m_uEmptyButtonRecords = 0;
    if (IGuiTextureManager* textures = GuiHost::Get()->GetTextureManager(); textures && !m_pTooltipTexture)
    {
        m_pTooltipTexture = textures->AddColourTexture(2, 2, GuiColor{0.25f, 0.25f, 0.25f, 0.5f});
        TOOLTIP()->SetBackgroundTexture(m_pTooltipTexture);
    }
    RegisterHandlers();
    if (IGuiTextureManager* textures = GuiHost::Get()->GetTextureManager(); textures && !m_pRectangleTexture)
        m_pRectangleTexture = textures->AddColourTexture(4, 4, GuiColor{1.0f, 1.0f, 1.0f, 1.0f});
    if (m_pRectangleTexture && !m_pRectanglePicture)
    {
        auto* picture = new Picture();
        picture->SetTextureFrom(m_pRectangleTexture, 1.0f, 1.0f);
        m_pRectanglePicture = picture;
    }
    BuildConsole();
    BuildReplayText();
    m_bInitialised = true;
    return true;
}

// The first argument is ignored, and the font name comes last here instead of first.
bool Manager::Initialize(void*, int32 width, int32 height, const WString& fontName)
{
    return Initialize(fontName, width, height);
}

void Manager::RegisterHandlers()
{
    GuiHost& host = *GuiHost::Get();
    for (const HandlerRow& row : kHandlerRows)
    {
        auto* callback = NewCallback<MethodCallback1Param<Manager, bool, const EventData&>>(this, row.handler);
        // One successful registration is enough to set the flag, and the destructor then
        // unregisters every row.
        if (host.RegisterCallback(row.name, callback, row.type, row.key, row.modifier, row.interval, row.level))
            m_bHandlersRegistered = true;
    }
}

// Releases what the manager holds, listeners and textures before the children. The handlers stay
// registered, as the destructor alone removes them.
void Manager::Clear()
{
    DeleteAfterDispatch(nullptr);
    SetFrameCallback(nullptr);
    SetMessageCallback(nullptr);
    SetClickListener(nullptr);
    SetOpenListener(nullptr);
    SetCloseListener(nullptr);
    StopHighlight();
    if (IGuiTextureManager* textures = GuiHost::Get()->GetTextureManager())
        for (IGuiTexture* texture : {m_pRectangleTexture, m_pTooltipTexture})
            if (texture)
                textures->ReleaseTexture(texture);
    m_pRectangleTexture = m_pTooltipTexture = nullptr;
    // The tooltip's box and texture are the manager's.
    if (ToolTip::Exists())
        TOOLTIP()->Destroy();
    // The member is set to null before the delete, so code reached from the destructor finds no
    // pointer to a dying picture. The replay text is treated the same way.
    Component* picture = m_pRectanglePicture;
    m_pRectanglePicture = nullptr;
    delete picture;
    Component* replay = m_pReplayText;
    m_pReplayText = nullptr;
    delete replay;
    // The console is the manager's; its look goes with it.
    if (Console::Exists())
        GUICONSOLE()->Destroy();
    // The boxes are children of the manager and are deleted by DeleteChildren; this list merely
    // refers to them, so it is emptied first.
    m_messageBoxes.clear();
    SetModelessListener(nullptr);
    DeleteChildren();
    m_pLoadBar = nullptr;
    m_pLoadSave = nullptr;
    m_bInitialised = false;
}

void Manager::Draw()
{
    // m_bInputEnabled governs drawing as well: while it is false nothing appears.
    if (!m_bInputEnabled)
        return;
    IGuiRenderer* renderer = GuiHost::Get()->GetRenderer();
    if (renderer)
        renderer->BeginPass();
    // The tooltip draws right over the window its component lies in, so that the windows,
    // boxes and popups above that one cover it; a tooltip of no window draws last.
    ToolTip* tooltip = ToolTip::Exists() ? TOOLTIP() : nullptr;
    // A tooltip whose owner is outside the manager's tree has a null layer, which no drawn layer
    // equals, so it is left for the end.
    const Component* tooltipLayer = tooltip ? TopLayerOf(tooltip->GetOwner(), this) : nullptr;
    const auto drawLayer = [&](Component* layer, bool modal) {
        layer->Draw();
        // The loop over the children also passes the hidden modals. Comparing the pass with
        // IsModal keeps a modal window's tooltip back until the window is really drawn. Setting
        // the pointer to null afterwards makes sure it is drawn once.
        if (tooltip && layer == tooltipLayer && modal == IsModal(layer))
        {
            tooltip->Draw();
            tooltip = nullptr;
        }
    };
    // The modal containers are children too: they draw last, on top, most recent last.
    HideModals(false);
    // The loop runs from back to front, so the first child is drawn last and lies on top; the
    // modal loop below does the same.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        drawLayer(*it, false);
    HideModals(true);
    for (auto it = m_modals.rbegin(); it != m_modals.rend(); ++it)
        drawLayer(*it, true);
    if (Console::Exists())
        GUICONSOLE()->Draw();
    if (tooltip)
        tooltip->Draw();
    if (m_pReplayText && GuiHost::Get()->IsReplaying())
        m_pReplayText->Draw();
    if (renderer)
        renderer->EndPass();
}

// Mind the order of the arguments: the height comes first and the width last, with the colour and
// the position between them.
void Manager::DrawRect(int32 height, const GuiColor& colour, int32 x, int32 y, int32 width)
{
    if (!m_pRectanglePicture)
        return;
    // One shared picture is moved, resized and coloured for each call and drawn at once, so
    // nothing has to be kept between calls.
    m_pRectanglePicture->SetPixelRect(x, y, width, height, true);
    m_pRectanglePicture->SetColor(colour.r, colour.g, colour.b, colour.a, false);
    m_pRectanglePicture->UpdateColors();
    m_pRectanglePicture->Draw();
}

// The event is just queued. The sender is kept as a bare pointer, which ForgetComponent removes if
// the component goes before the delivery.
void Manager::PostEvent(Component* sender, int32 eventId)
{
    m_events.push_back({sender, eventId});
}

void Manager::DispatchEvents()
{
    // Events posted while these are delivered wait for the next dispatch.
    Delivery delivery{{}, m_pDelivery};
    // Swapping the queue out leaves m_events empty for new posts. The batch is linked to the one
    // outside it, because a callback may dispatch again, and ForgetComponent has to reach every
    // batch still being delivered.
    delivery.events.swap(m_events);
    m_pDelivery = &delivery;
    for (size_t i = 0; i < delivery.events.size(); ++i)
        if (Component* sender = delivery.events[i].sender)
            sender->FireEvent(delivery.events[i].eventId);
    m_pDelivery = delivery.outer;
    // Deletions wait for the outermost delivery, since a component handed over in an inner one may
    // still be in use by a callback further out.
    if (!m_pDelivery)
        DeleteAfterDispatch(nullptr);
}

// Outside a delivery the component is deleted at once; null just sweeps what is waiting. A
// component must be handed over only once, as each entry is deleted.
void Manager::DeleteAfterDispatch(Component* component)
{
    if (component)
        m_afterDispatch.push_back(component);
    if (m_pDelivery)
        return;
    // A destructor may hand over more; those go in the same sweep.
    while (!m_afterDispatch.empty())
    {
        // The entry is taken off the list before the delete, because the destructor may append
        // more and the last element would then be a different one.
        Component* doomed = m_afterDispatch.back();
        m_afterDispatch.pop_back();
        delete doomed;
    }
}

bool Manager::IsModal(const Component* component) const
{
    return std::find(m_modals.begin(), m_modals.end(), component) != m_modals.end();
}

// The argument is the visibility to set, so false hides the modals and true shows them.
void Manager::HideModals(bool visible)
{
    for (Container* modal : m_modals)
        modal->SetVisible(visible);
}

void Manager::PushModal(Container* container)
{
    // Removing it first keeps each container in the list once: pushing B onto A, B gives B, A.
    RemoveModal(container);
    m_modals.insert(m_modals.begin(), container);
}

bool Manager::RemoveModal(Container* container)
{
    auto it = std::find(m_modals.begin(), m_modals.end(), container);
    if (it == m_modals.end())
        return false;
    m_modals.erase(it);
    return true;
}

// Clears the manager's bare pointers to a component that is going away; a new member that points
// at components without owning them needs a line here. Button records are not covered, they go
// through UnregisterButton.
void Manager::ForgetComponent(Component* component)
{
    if (m_pFocus == component)
        m_pFocus = nullptr;
    if (m_pPendingFocus == component)
        m_pPendingFocus = nullptr;
    if (m_pFocusPreview == component)
        m_pFocusPreview = nullptr;
    // A pulse never outlives its button or its picture.
    if (m_pHighlighted == component || (m_pHighlightSize && m_pHighlightSize->GetTarget() == component))
        StopHighlight();
    if (m_pRectanglePicture == component)
        m_pRectanglePicture = nullptr;
    if (m_pLoadBar == component)
        m_pLoadBar = nullptr;
    if (m_pLoadSave == component)
        m_pLoadSave = nullptr;
    if (ToolTip::Exists())
        TOOLTIP()->Forget(component);
    std::erase_if(m_modals, [component](Container* modal) { return static_cast<Component*>(modal) == component; });
    std::erase_if(m_messageBoxes, [component](MessageBoxW* box) { return static_cast<Component*>(box) == component; });
    // Without its box the modeless question can no longer be answered, so the listener is freed
    // without being called.
    if (static_cast<Component*>(m_pModelessBox) == component)
    {
        m_pModelessBox = nullptr;
        SetModelessListener(nullptr);
    }
    // Waiting events can be erased, but those in a running delivery only lose their sender,
    // because DispatchEvents is walking that list by index.
    std::erase_if(m_events, [component](const GuiEvent& event) { return event.sender == component; });
    for (Delivery* delivery = m_pDelivery; delivery; delivery = delivery->outer)
        for (GuiEvent& event : delivery->events)
            if (event.sender == component)
                event.sender = nullptr;
}

void Manager::RegisterButton(ButtonBase* button)
{
    if (!button)
        return;
    ButtonPlace& place = m_buttonPlaces[button];
    // Taken before the push, so it is the index the new record gets. A button may register
    // repeatedly: with records at 3 and 7, last is 7 and records is 2, and it can be found under
    // both pairs of names.
    place.last = m_buttons.size();
    ++place.records;
    m_buttons.push_back({ToNarrow(button->GetOwnerName()), ToNarrow(button->GetName()), button});
}

void Manager::UnregisterButton(ButtonBase* button)
{
    const auto found = m_buttonPlaces.find(button);
    if (found == m_buttonPlaces.end())
        return;
    // With a single record, last leads straight to it, and the scan over all records is needed
    // only for repeated registrations. Records are emptied, not erased, because erasing would
    // shift the indices kept for other buttons.
    if (found->second.records == 1)
    {
        m_buttons[found->second.last].button = nullptr;
        ++m_uEmptyButtonRecords;
    }
    else
    {
        for (ButtonRecord& record : m_buttons)
            if (record.button == button)
            {
                record.button = nullptr;
                ++m_uEmptyButtonRecords;
            }
    }
    m_buttonPlaces.erase(found);
    // Compacting waits until more than 64 records are empty and they make up more than half: 65 of
    // 129 compacts, 65 of 130 does not. This keeps the cost of moving records rare.
    if (m_uEmptyButtonRecords > 64 && m_uEmptyButtonRecords * 2 > m_buttons.size())
        CompactButtons();
}

void Manager::CompactButtons()
{
    std::erase_if(m_buttons, [](const ButtonRecord& record) { return !record.button; });
    m_uEmptyButtonRecords = 0;
    // Erasing has shifted the records, so the indices are written anew. The loop runs upwards, so
    // a button with several records ends with its highest index in last.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttonPlaces[m_buttons[i].button].last = i;
}

ButtonBase* Manager::FindButton(const String& ownerName, const String& buttonName) const
{
    // Of several buttons with the same names the earliest registered one is returned; emptied
    // records are skipped.
    for (const ButtonRecord& record : m_buttons)
        if (record.button && record.ownerName == ownerName && record.buttonName == buttonName)
            return record.button;
    return nullptr;
}

void Manager::OnButtonClicked(Component* button)
{
    // The listener gets the button's name first and the owner's second, the reverse of
    // FindButton's arguments.
    if (m_pClickListener && button)
        m_pClickListener->Invoke(ToNarrow(button->GetName()), ToNarrow(button->GetOwnerName()));
}

void Manager::SetClickListener(Callback2Param<void, const String&, const String&>* listener)
{
    // The manager owns its listeners: the previous one is freed and null removes it. The setters
    // below keep the same rule.
    if (m_pClickListener)
        FreeCallback(m_pClickListener);
    m_pClickListener = listener;
}

void Manager::NotifyOpen(const Component* container)
{
    if (m_pOpenListener && container)
        m_pOpenListener->Invoke(ToNarrow(container->GetOwnerName()));
}

void Manager::NotifyClose(const Component* container)
{
    if (m_pCloseListener && container)
        m_pCloseListener->Invoke(ToNarrow(container->GetOwnerName()));
}

void Manager::SetOpenListener(Callback1Param<void, const String&>* listener)
{
    if (m_pOpenListener)
        FreeCallback(m_pOpenListener);
    m_pOpenListener = listener;
}

void Manager::SetCloseListener(Callback1Param<void, const String&>* listener)
{
    if (m_pCloseListener)
        FreeCallback(m_pCloseListener);
    m_pCloseListener = listener;
}

int32 Manager::ShowLoadSave(const WString& caption, WString& outPath, const WString& extension, WString& folder,
                            bool loadAllowed, bool saveAllowed, const WString& startName)
{
    // One window serves all calls, so a request made while it is open answers 2, the same as a
    // cancel, and leaves outPath and folder untouched.
    if (!m_bInitialised || (m_pLoadSave && std::find(m_modals.begin(), m_modals.end(), m_pLoadSave) != m_modals.end()))
        return 2;
    if (!m_pLoadSave)
    {
        m_pLoadSave = new LoadSave(this);
        if (!m_pLoadSave->Init())
        {
            // A window that could not be built is not kept, so the next request tries again from
            // the start.
            delete m_pLoadSave;
            m_pLoadSave = nullptr;
            return 2;
        }
    }
    m_pLoadSave->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    return m_pLoadSave->Show(caption, outPath, extension, folder, loadAllowed, saveAllowed, startName);
}

LoadBar* Manager::GetLoadBar()
{
    if (!m_bInitialised)
        return nullptr;
    if (!m_pLoadBar)
    {
        m_pLoadBar = new LoadBar();
        // The result is not tested: a bar without its layout is kept and still counts its steps.
        // Build adds it to the manager before loading, so it is deleted with the children either
        // way.
        m_pLoadBar->Build();
    }
    return m_pLoadBar;
}

int32 Manager::ShowMessageBox(const WString& captionKey, const WString& textKey, int32 code1, int32 code2,
                              int32 code3, const WString& label1, const WString& label2, const WString& label3,
                              const WString& folder)
{
    // Every question is in the console log, whichever box asks it.
    ErrorAt(u"Manager", 364)->ConsoleFormat(u"#: #", captionKey, textKey);
    if (!m_bInitialised)
    {
        // Nothing can be shown over a full screen yet: no answer is given for the player.
        if (m_bFullscreen)
        {
            ErrorAt(u"Manager", 370)->Console(u"Message box before the GUI in full screen: not shown");
            return codeNone;
        }
        return ShowNativeMessageBox(textKey, captionKey, code1, code2, code3);
    }
    MessageBoxW* box = nullptr;
    for (MessageBoxW* pooled : m_messageBoxes)
        if (std::find(m_modals.begin(), m_modals.end(), pooled) == m_modals.end())
        {
            box = pooled;
            break;
        }
    if (!box)
    {
        box = new MessageBoxW(this);
        if (!box->Init())
        {
            delete box;
            // The native box takes the text before the caption, and the labels and the folder are
            // not passed on to it.
            return ShowNativeMessageBox(textKey, captionKey, code1, code2, code3);
        }
        // Only a box whose Init succeeded enters the pool, so a reused one needs no further test.
        m_messageBoxes.push_back(box);
    }
    box->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    box->SetLabels(label1, label2, label3);
    return box->Show(captionKey, textKey, code1, code2, code3, true, folder);
}

bool Manager::ShowMessageBoxModeless(const WString& captionKey, const WString& textKey, int32 code1, int32 code2,
                                     int32 code3, Callback1Param<void, int32>* answered, const WString& folder)
{
    ErrorAt(u"Manager", 400)->ConsoleFormat(u"#: #", captionKey, textKey);
    // An earlier question still unanswered loses its listener here, without being told.
    SetModelessListener(nullptr);
    if (!m_bInitialised)
    {
        // The manager takes over answered in any case, so it frees it when nothing can be shown;
        // the caller must not use it after a false.
        FreeCallback(answered);
        return false;
    }
    if (!m_pModelessBox)
    {
        auto* box = new MessageBoxW(this);
        if (!box->Init())
        {
            delete box;
            FreeCallback(answered);
            return false;
        }
        // The box is kept for later questions, so its events are connected once, when it is made.
        for (const int32* event : {&evtMessageBoxButton1, &evtMessageBoxButton2, &evtMessageBoxButton3})
            box->AddEventCallback1Param(
                *event, NewCallback<MethodCallback1Param<Manager, void, Component*>>(this, &Manager::OnModelessButton));
        m_pModelessBox = box;
    }
    m_aModelessCodes[0] = code1;
    m_aModelessCodes[1] = code2;
    m_aModelessCodes[2] = code3;
    m_pModelessBox->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    m_pModelessBox->SetLabels({}, {}, {});
    m_pModelessBox->Show(captionKey, textKey, code1, code2, code3, false, folder);
    m_pModelessAnswered = answered;
    return true;
}

void Manager::OnModelessButton(Component*)
{
    // A click whose event is delivered after a newer notice replaced the box's question
    // has no chosen button any more.
    const int32 chosen = m_pModelessBox ? m_pModelessBox->GetChosenIndex() : -1;
    Callback1Param<void, int32>* answered = m_pModelessAnswered;
    if (chosen < 0 || chosen > 2 || !answered)
        return;
    // The listener is detached before it is called, because it may ask a new modeless question,
    // and SetModelessListener would then free the callback that is still running. With the codes
    // 3, 11 and 4, chosen 2 passes on 4.
    m_pModelessAnswered = nullptr;
    answered->Invoke(m_aModelessCodes[chosen]);
    FreeCallback(answered);
}

void Manager::SetModelessListener(Callback1Param<void, int32>* answered)
{
    if (m_pModelessAnswered)
        FreeCallback(m_pModelessAnswered);
    m_pModelessAnswered = answered;
}

int32 Manager::ShowTextEditDialog(WString& text, const WString& captionKey, const WString& textKey, int32 code1,
                                  int32 code2, int32 code3, const WString& label1, const WString& label2,
                                  const WString& label3, const WString& folder)
{
    // Unlike the message boxes, a new dialog is made for each call.
    auto* dialog = new TextEditDialog(this);
    if (!dialog->Init())
    {
        ErrorAt(u"Source\\Manager", 1989)->Debug(u"edit dialog could not be initialized");
        delete dialog;
        // Returned when the dialog could not be built; text is then unchanged.
        return 12;
    }
    dialog->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    dialog->SetLabels(label1, label2, label3);
    TextEditDialog::EditRecord record;
    record.text = text;
    record.captionKey = captionKey;
    record.textKey = textKey;
    record.codes[0] = code1;
    record.codes[1] = code2;
    record.codes[2] = code3;
    record.folder = folder;
    const int32 answer = dialog->ShowEdit(record);
    // The edited text is copied back whatever the answer, so a caller that wants to drop it on
    // some answers must keep its own copy.
    text = record.text;
    return answer;
}

void Manager::ShowTestLayout(const WString& tablePath, const WString& folder)
{
    const WString layout = GetFileName(tablePath, false);
    const WString folderName = GetFileNameWithExtension(folder);
    // The last part of the folder path counts as the resolution when it contains an "x", as
    // "800x600" does; otherwise the resolution is empty.
    const WString resolution = folderName.find(u'x') != WString::npos ? folderName : WString();
    auto* view = new TestContainer(this);
    AddFadeController(view, 1.0f, 20, 20);
    if (!LoadContainerTable(tablePath, view, layout, GetLayoutTextureFolders(resolution, layout), true, true))
    {
        // A layout that cannot be loaded leaves nothing on the screen: the view is deleted before
        // it was opened.
        delete view;
        return;
    }
    view->Prepare();
    view->Open();
}

void Manager::ResetModalState()
{
    // The loop works on a copy because closing a container can remove it from m_modals, which
    // would invalidate the iteration.
    const STDvector<Container*> modals = m_modals;
    for (Container* modal : modals)
    {
        modal->Close();
        // Closing alone might leave the code that waits for the container's answer in its loop, so
        // the loop is ended explicitly as well.
        modal->StopModalLoop();
    }
    m_modals.clear();
    m_pFocus = m_pPendingFocus = m_pFocusPreview = nullptr;
}

void Manager::SetFrameCallback(Callback<void>* callback)
{
    if (m_pFrame)
        FreeCallback(m_pFrame);
    m_pFrame = callback;
}

void Manager::SetMessageCallback(Callback<bool>* callback)
{
    if (m_pMessage)
        FreeCallback(m_pMessage);
    m_pMessage = callback;
}
} // namespace gui
