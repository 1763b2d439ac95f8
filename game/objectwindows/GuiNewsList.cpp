/*
 * Rebuilds a scrolling list of message rows from the message system and keeps the reader's place
 * while doing so. BuildControls must succeed first, as it finds the list container and measures
 * the row size that UpdateNews gives to every new row. Show fills the list at once and registers a
 * timer callback, which calls UpdateNews until Hide unregisters it. Each rebuild deletes the old
 * rows, so the selection is carried over by message id and not by pointer. A click comes in from
 * the row through SelectEntry, which sets the selection that OnDelete later acts on.
 */
#include "game/objectwindows/GuiNewsList.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiNewsMenu.h"
#include "game/objectwindows/GuiNewsListEntry.h"

GuiNewsList* GUINEWSLIST()
{
    return GuiNewsList::Instance();
}

GuiNewsList::GuiNewsList() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"newslist") {}

GuiNewsList::~GuiNewsList()
{
    // The callback holds a pointer to this window, so a window destroyed while still shown must
    // take its handler out here; after Hide the flag is already false.
    if (m_bHandlerRegistered)
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
    // The rows are children of the list container, which the window's teardown deletes.
    m_rows.clear();
}

// Returns false at the first control the layout lacks, and true at once when the window is already
// initialised, so the callbacks are not attached twice.
bool GuiNewsList::BuildControls()
{
    if (m_bInitialised)
        return true;
    using Plain = MethodCallback<GuiNewsList>;
    if (!InitButton(this, u"exit", m_pExitButton, NewCallback<Plain>(this, &GuiNewsList::OnExit), gui::evtClicked,
                    true) ||
        !InitButton(this, u"delete", m_pDeleteButton, NewCallback<Plain>(this, &GuiNewsList::OnDelete),
                    gui::evtClicked, true) ||
        !InitButton(this, u"delete_all", m_pDeleteAllButton, NewCallback<Plain>(this, &GuiNewsList::OnDeleteAll),
                    gui::evtClicked, true))
        return false;
    // Nothing is selected yet; SelectEntry turns the button on with the first click on a row.
    m_pDeleteButton->SetEnabled(false);
    m_pCaption = dynamic_cast<gui::Text*>(Find(u"captiontext", gui::Text::TYPE, false, true));
    if (!m_pCaption)
        return false;
    BringToFront(m_pCaption);
    m_pList = dynamic_cast<gui::ScrollableContainer*>(Find(u"newslist", gui::ScrollableContainer::TYPE, false, true));
    if (!m_pList)
        return false;
    m_pList->SetColumns(1);
    if (!InitScrollBar(this, m_pList, u"scrollitem_top", u"scrollitem_bottom", u"scrollitem_thumb",
                       u"scrollitem_back"))
        return false;
    // The size must be read before InitGuiGrid runs, because the row pictures do not outlive it.
    // The columns and rows read here serve only to check that the picture has a size; the list
    // itself has one column.
    gui::Picture* first = dynamic_cast<gui::Picture*>(Find(u"newslistentry_0_0", gui::Picture::TYPE, false, true));
    int32 columns = 0, rows = 0;
    if (!first || !first->GetVectorSize(columns, rows))
        return false;
    m_iRowWidth = first->GetPixelWidth();
    m_iRowHeight = first->GetPixelHeight();
    // The grid is measured from the row pictures, which go with the measuring.
    return InitGuiGrid(u"newslistentry_", m_pList, this);
}

void GuiNewsList::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    // Filled here so that the list is not empty or stale until the first timer event.
    UpdateNews();
    // The flag keeps a second Show without a Hide between from registering the handler again.
    if (!m_bHandlerRegistered)
    {
        const float tick = gui::GuiHost::Get()->GetTickLength();
        // The interval is counted in ticks and the cast drops the fraction: a tick length of 0.25
        // gives 4, one of 0.3 gives 3. A tick length of zero gives 0 and avoids the division.
        const uint16 interval = tick > 0.0f ? static_cast<uint16>(1.0f / tick) : 0;
        using Handler = MethodCallback1Param<GuiNewsList, bool, const EventData&>;
        m_bHandlerRegistered = gui::GuiHost::Get()->RegisterCallback(
            kUpdateHandler, NewCallback<Handler>(this, &GuiNewsList::OnUpdateEvent), evtTimer, 0, 0, interval, 0);
    }
    if (GuiNewsMenu::Exists())
        GUINEWSMENU()->Close();
}

void GuiNewsList::Hide()
{
    // The bar is looked up by name and may not exist or not be built yet, in which case its two
    // pictures are left as they are.
    GuiAppContainer::Hide();
    // The menu bar's news button shows unselected again.
    if (GameWindowAccessor accessor = FindWindowAccessor("GuiIngameFrontMenu"))
        if (GuiAppContainer* bar = accessor(); bar && bar->m_bInitialised)
        {
            if (gui::Component* button = bar->Find(u"newslist", 0, false, false))
                button->SetVisible(true);
            if (gui::Component* selected = bar->Find(u"newslist_selected", 0, false, false))
                selected->SetVisible(false);
        }
    if (m_bHandlerRegistered)
    {
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
        m_bHandlerRegistered = false;
    }
}

bool GuiNewsList::OnUpdateEvent(const EventData&)
{
    // While the window is closing or closed the event does nothing, so rows are not rebuilt under
    // a window on its way out.
    if (m_bInitialised && (IsOpen() || IsOpening()))
        UpdateNews();
    return false;
}

void GuiNewsList::UpdateNews()
{
    // The id is read before the rows are deleted, since m_pSelectedRow points at one of them. 0
    // stands for no selection.
    const int32 selectedId = m_pSelectedRow ? m_pSelectedRow->m_iMessageId : 0;
    if (!m_pList)
        return;
    gui::ScrollBar* bar = m_pList->GetVerticalScrollBar();
    // Rebuilding empties the list, so the scroll position is kept here and put back once the new
    // rows are in.
    const float scroll = bar ? bar->GetPosition() : 0.0f;
    // The rows are the container's children: its DeleteChildren frees them.
    m_pList->DeleteChildren();
    // Both the selection and m_rows now hold pointers to deleted rows. They are cleared before the
    // early return below, so an empty message queue also leaves no dangling pointers.
    m_pSelectedRow = nullptr;
    m_rows.clear();
    m_rows.reserve(kMaxMessages);
    if (!MessageSystem::Exists() || MESSAGESYSTEM()->GetMessages().empty())
        return;
    m_pList->ResetGrid();
    LanguageImpl* language = LANGUAGE();
    size_t examined = 0;
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
    {
        // Skipped messages count as well: if 5 of the first 30 have no text or come from the
        // manager, the list shows 25 rows and does not reach further back for more.
        if (examined++ >= kMaxMessages)
            break;
        language->SetFolder(u"message");
        const WString text = message.GetText();
        if (text.empty() || message.m_sReporter == u"manager")
            continue;
        GuiNewsListEntry* row = new GuiNewsListEntry();
        row->LoadGuiLayer(false);
        if (row->m_pNews)
            row->m_pNews->SetText(text, true);
        row->m_iMessageId = message.m_iMessageId;
        m_pList->AddToGrid(row, false, false);
        row->SetRowSize(m_iRowWidth, m_iRowHeight);
        // A message whose id is 0 is never matched, as 0 also means that nothing was selected. If
        // the selected message has gone, the selection stays null.
        if (row->m_iMessageId != 0 && row->m_iMessageId == selectedId)
            m_pSelectedRow = row;
        m_rows.push_back(row);
    }
    // New rows hide their selection picture when built, so the kept selection has to be shown
    // again after each rebuild.
    if (m_pSelectedRow && m_pSelectedRow->m_pSelected)
        m_pSelectedRow->m_pSelected->SetVisible(true);
    m_pList->OnContentChanged();
    // Set after OnContentChanged, when the list knows its new rows; the value is held between 0
    // and 1.
    if (bar)
        bar->SetPosition(std::clamp(scroll, 0.0f, 1.0f));
}

// Only takes the highlight off the old row; the clicked row shows its own after this returns.
// Clicking the selected row again therefore hides its picture and then shows it.
void GuiNewsList::SelectEntry(GuiNewsListEntry* row)
{
    if (!m_bInitialised || !row)
        return;
    if (m_pSelectedRow && m_pSelectedRow->m_pSelected)
        m_pSelectedRow->m_pSelected->SetVisible(false);
    m_pDeleteButton->SetEnabled(true);
    m_pSelectedRow = row;
    const MessageSystem::tMessage* message =
        MessageSystem::Exists() ? MESSAGESYSTEM()->GetMessageById(row->m_iMessageId) : nullptr;
    // The selection already stands at this point. A message that has gone, or one with no object
    // (id 0), can still be selected but does not move the camera.
    if (!message || message->m_uObjectId == 0 || !GameObjectManager::Exists() || !DirectCameraControllerImpl::Exists())
        return;
    const GameObject* object = GameObjectManager::GetInstance()->PeekObject(message->m_uObjectId);
    if (!object || !object->GetBoolVariable(ACTIVE))
        return;
    DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
    camera->JumpToObject(message->m_uObjectId);
    if (!camera->IsFreeFlight())
        camera->ZoomOutFully();
}

// The message is found by id and not by the row's place, because the list skips some messages and
// the two indexes can differ.
void GuiNewsList::OnDelete()
{
    if (!m_bInitialised || !m_pSelectedRow || !MessageSystem::Exists())
        return;
    const auto& messages = MESSAGESYSTEM()->GetMessages();
    for (size_t i = 0; i < messages.size(); ++i)
        if (messages[i].m_iMessageId == m_pSelectedRow->m_iMessageId)
        {
            // Erasing changes the container being walked, so the loop ends right here. This method
            // does not rebuild the rows; the next UpdateNews does.
            MESSAGESYSTEM()->EraseMessage(i);
            return;
        }
}

void GuiNewsList::OnDeleteAll()
{
    if (!m_bInitialised)
        return;
    if (MessageSystem::Exists())
        MESSAGESYSTEM()->ClearMessages();
    // With no messages left this empties the rows and resets the selection at once, without
    // waiting for the timer.
    UpdateNews();
}

void GuiNewsList::OnExit()
{
    if (!m_bInitialised)
        return;
    GUINEWSMENU()->Open();
    Close();
}
