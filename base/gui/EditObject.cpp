/*
 * Shows a game object's variables as pairs of name and value cells and carries edits back to the
 * object and its parameter data. SetObject reads the object into m_rows, and Refresh draws pooled
 * cells from those rows without reading values again, so new values need ShowObject. Cell events
 * run through TakeCellText, which updates the row and lets Apply write it to the object. Requests
 * made while the window is hidden wait in the pending flags until Open. A timer callback,
 * registered from Open to Close, repeats ShowObject while autorefresh is on and puts an unfinished
 * edit back afterwards.
 */
#include "base/gui/EditObject.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ValueConversion.h"
#include "base/gui/BrowserFolder.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/Button.h"
#include "base/gui/EditObjectOperations.h"
#include "base/gui/EditText.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"

gui::EditObject* GUIEDITOBJECT()
{
    return gui::EditObject::Instance();
}

namespace gui
{
namespace
{
// Open registers the timer callback under this name, and Close and the destructor remove it by the
// same name.
const char kUpdateName[] = "EditObject::Update";
const char16_t kNoObject[] = u"No object selected";

GameObjectPtr FindObject(uint32 id)
{
    GameObjectPtr object;
    // Id 0 stands for no object and is not looked up; the result is then an empty pointer.
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}
} // namespace

EditObject::EditObject() = default;

EditObject::~EditObject()
{
    // The callback is bound to this window, so it must not outlive it.
    if (m_bTimerRegistered)
        GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateName);
    m_heldObject = GameObjectPtr();
    m_rows.clear();
}

bool EditObject::Initialize()
{
    float w = 0.0f, h = 0.0f;
    MeasureFraction(u"resize", w, h);
    const float line = h;
    // Five equal places along the bottom line, 0.06 each: the commands start at 0, 0.06, 0.12 and
    // 0.18, and the resize handle takes the last at 0.24.
    const float slot = 0.3f / 5.0f;
    const Frame frame{.width = 0.3f,
                      .height = 0.6f,
                      .title = kNoObject,
                      .resizeX = 4.0f * slot,
                      .resizeY = 0.6f - line,
                      .barTop = line,
                      .barHeight = 0.6f - 2.0f * line,
                      .listTop = line,
                      .listHeight = 0.6f - 2.0f * line,
                      .columns = 2};
    if (!BuildFrame(frame))
        return false;

    // "autorefresh" and "autorefreshstop" share one place, so one of them has to be hidden at any
    // time.
    const struct
    {
        const char16_t* caption;
        float x;
        void (EditObject::*handler)();
    } commands[] = {
        {u"refresh", 0.0f, &EditObject::OnRefresh},         {u"autorefresh", slot, &EditObject::OnAutoRefresh},
        {u"autorefreshstop", slot, &EditObject::OnAutoRefreshStop}, {u"load", 2.0f * slot, &EditObject::OnLoad},
        {u"save", 3.0f * slot, &EditObject::OnSave},
    };
    for (const auto& command : commands)
    {
        Button* button = AddButton(command.caption, command.x, 0.6f - line, slot, line);
        // The caption doubles as the key for GetCommandButton. Callers there use the result
        // unchecked, so the captions they pass must match this table.
        button->SetName(command.caption);
        button->AddEventCallback(evtPressed, NewCallback<MethodCallback<EditObject>>(this, command.handler));
        m_commandButtons.push_back(button);
    }
    GetCommandButton(u"autorefreshstop")->SetVisible(false);

    FinishBuild();
    SetRelPos(0.4f, 0.4f, true);

    // The first block of cells is bound and dressed before the first object is shown.
    for (size_t i = 0; i < ComponentPool<EditText>::kBlock; ++i)
    {
        Text* name = m_textPool.Take();
        name->SetText(u"Property", false);
        m_pList->AddToGrid(name, false, false);
        EditText* field = m_fieldPool.Take();
        field->SetText(u"Data");
        m_pList->AddToGrid(field, false, false);
        DressField(field);
    }
    // The cells leave the list and the pools rewind, so the first Refresh takes these same
    // prepared cells again.
    m_pList->DeleteChildren();
    m_textPool.Reset();
    m_fieldPool.Reset();
    m_pList->ResetGrid();
    return true;
}

Button* EditObject::GetCommandButton(const WString& caption) const
{
    for (Button* button : m_commandButtons)
        if (button->GetName() == caption)
            return button;
    return nullptr;
}

void EditObject::DressField(EditText* field)
{
    // Pooled cells come back with their callbacks. A count above zero marks a cell as dressed;
    // without the test each reuse would bind the handlers again and add another background.
    if (field->GetCallbackCount() > 0)
        return;
    using Handler = MethodCallback1Param<EditObject, void, Component*>;
    field->AddEventCallback1Param(evtTextEnter, NewCallback<Handler>(this, &EditObject::OnFieldEnter));
    field->AddEventCallback1Param(evtActivate, NewCallback<Handler>(this, &EditObject::OnFieldActivate));
    field->AddEventCallback1Param(evtDeactivate, NewCallback<Handler>(this, &EditObject::OnFieldDeactivated));
    AddFieldBackground(field, 0.15f);
}

void EditObject::Open()
{
    if (!m_bBuilt)
        return;
    // The window has to count as shown before the pending request is applied, or ShowObject would
    // merely store it again.
    DevWindow::Open();
    SetVisible(true);
    if (m_bPendingShow)
    {
        m_bPendingShow = false;
        ShowObject(m_uPendingShowId);
    }
    // At most one of the two pending flags is set, since setting either clears the other: the last
    // request made while hidden wins.
    if (m_bPendingClear)
    {
        m_bPendingClear = false;
        m_bObjectShown = false;
        m_rows.clear();
    }
    Refresh();
    GuiHost* host = GuiHost::Get();
    const float tick = host->GetTickLength();
    // Half a second as a whole number of ticks: a tick of 0.02 gives 25. A tick length of zero
    // would divide by zero, so it falls back to 1.
    const auto interval = static_cast<uint16>(tick > 0.0f ? 0.5f / tick : 1.0f);
    m_bTimerRegistered = host->RegisterCallback(
        kUpdateName, NewCallback<MethodCallback1Param<EditObject, bool, const EventData&>>(this, &EditObject::Update),
        evtTimer, 0, 0, interval, 1);
}

void EditObject::Close()
{
    if (m_bTimerRegistered)
        GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateName);
    // Cleared so that the destructor does not unregister a second time.
    m_bTimerRegistered = false;
    DevWindow::Close();
}

void EditObject::ShowObject(uint32 id)
{
    // The refill below may hand this cell to another variable, so it no longer counts as the one
    // being edited.
    m_pActiveField = nullptr;
    if (!IsShown())
    {
        m_bPendingShow = true;
        m_uPendingShowId = id;
        m_bPendingClear = false;
        return;
    }
    m_uShownId = id;
    // The rows are read before Refresh, which draws whatever m_rows holds. An id that finds
    // nothing leaves the table empty under the "No object selected" title.
    if (GameObjectPtr object = FindObject(id))
        SetObject(*object);
    else
        m_bObjectShown = false;
    Refresh();
}

void EditObject::ShowObjectReference(const GameObjectPtr& object)
{
    m_pActiveField = nullptr;
    if (!IsShown())
    {
        // Only that an object is pending is kept: opening shows the pending id.
        m_bPendingShow = true;
        m_bPendingClear = false;
        return;
    }
    m_heldObject = object;
    // A mode other than -1 together with id 0 makes Refresh take the held object instead of
    // looking one up.
    m_iHeldMode = 0;
    m_uShownId = 0;
    if (object)
        SetObject(*object.Get());
    else
        m_bObjectShown = false;
    Refresh();
}

void EditObject::ForgetObject()
{
    if (!IsShown())
    {
        m_bPendingShow = false;
        m_bPendingClear = true;
        return;
    }
    m_bObjectShown = false;
    m_rows.clear();
    // Has to follow the clearing, because m_fieldRows still points into the emptied rows until
    // Refresh drops it.
    Refresh();
}

void EditObject::SetObject(GameObject& object)
{
    m_bObjectShown = true;
    // For folder "npc", name "guard" and id 7 the title reads "npc/guard IID: 7".
    WString title = object.GetFolder();
    title += u"/";
    title += object.GetName();
    title += u" IID: ";
    title += ToWString<uint32>(object.GetId());
    SetTitle(title);
    m_rows.clear();
    // It pointed into the rows just cleared. The cells' row pointers are stale as well until the
    // caller's Refresh.
    m_pCurrentRow = nullptr;
    ListAllVariables(m_rows, object);
}

void EditObject::SetTitle(const WString& title)
{
    SetButtonCaption(m_pTitleButton, title);
}

void EditObject::Refresh()
{
    m_pActiveField = nullptr;
    if (!m_bBuilt || !m_pList || !IsShown())
        return;
    const float position = GetScroll();
    // BeginList rewinds the row pool and the text pool it is given; the value cells have their own
    // pool, rewound here.
    m_fieldPool.Reset();
    BeginList(m_textPool);
    m_fields.clear();
    m_fieldRows.clear();
    if (!m_bObjectShown)
    {
        SetTitle(kNoObject);
        EndList(position);
        return;
    }
    // If the object has gone since it was shown, no rows are drawn, though the title stays.
    GameObjectPtr object = m_uShownId != 0 ? FindObject(m_uShownId) : (m_iHeldMode != -1 ? m_heldObject : GameObjectPtr());
    if (object)
        for (auto& [name, row] : m_rows)
        {
            // The grid has two columns and fills in the order of adding, so the name must go in
            // before its value.
            TakeNameCell(name, row.dataDefined);
            EditText* field = TakeField(name, &row);
            // Both lists grow together: the cell at an index shows the row at the same index,
            // which RowOf relies on. The row pointers hold until m_rows is next changed.
            m_fields.push_back(field);
            m_fieldRows.push_back(&row);
        }
    EndList(position);
}

void EditObject::TakeNameCell(const WString& name, bool dataDefined)
{
    Text* text = m_textPool.Take();
    text->SetText(name, false);
    // Names of rows that OnSave writes to the parameter data appear bluish, the others white.
    text->SetAlignment(alignLeft | alignCenterVer);
    if (dataDefined)
        text->SetColor(0.6f, 0.6f, 1.0f, 1.0f, false);
    else
        text->SetColor(1.0f, 1.0f, 1.0f, 1.0f, false);
    m_pList->AddToGrid(text, false, false);
}

EditText* EditObject::TakeField(const WString& name, EditObjectRow* row)
{
    EditText* field = m_fieldPool.Take();
    DressField(field);
    field->SetText(row->value);
    field->SetTooltip(u"Hashkey = " + ToWString<uint32>(row->key.GetKey()));
    // The name lets Update find the variable's cell again after a refill, when another pooled cell
    // may be showing it.
    field->SetName(name);
    field->SetColor(1.0f, 1.0f, 1.0f, 1.0f, false);
    m_pList->AddToGrid(field, false, false);
    return field;
}

EditObjectRow* EditObject::RowOf(const EditText* cell) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i] == cell)
            return m_fieldRows[i];
    // Null for a cell that is not in the table now; the cell handlers use this to ignore its
    // events.
    return nullptr;
}

EditText* EditObject::FindField(const WString& name) const
{
    for (EditText* field : m_fields)
        if (field->GetName() == name)
            return field;
    return nullptr;
}

void EditObject::TakeCellText(EditText* cell)
{
    EditObjectRow* row = RowOf(cell);
    // Passing through a cell must not write its shown text back: a float or double would
    // lose the digits beyond the sixth that its text leaves out.
    if (!row || row->value == cell->GetText())
        return;
    m_pCurrentRow = row;
    // Updating the row also stops repeats: when a cell is confirmed with Enter and then left, the
    // second call finds equal texts and writes nothing.
    row->value = cell->GetText();
    row->edited = true;
    Apply();
}

void EditObject::Apply()
{
    if (!m_bObjectShown || !m_pCurrentRow)
        return;
    // Looked up afresh for each write, so an object that no longer exists is left alone.
    if (GameObjectPtr object = FindObject(m_uShownId))
        ApplyEditRow(*m_pCurrentRow, *object);
}

void EditObject::OnFieldEnter(Component* cell)
{
    auto* field = static_cast<EditText*>(cell);
    TakeCellText(field);
    // The confirmed cell stays the active one, so the periodic refresh keeps its text and caret.
    if (RowOf(field))
        m_pActiveField = field;
}

void EditObject::OnFieldActivate(Component* cell)
{
    auto* field = static_cast<EditText*>(cell);
    if (!RowOf(field))
        return;
    // Update puts back half-typed text that differs from the row. Taking it on this activation
    // would write an unconfirmed value into the object, so the mark is used up instead.
    if (field == m_pRestoredField)
        m_pRestoredField = nullptr;
    else
        TakeCellText(field);
    for (EditText* other : m_fields)
        if (other != field && other->IsActive())
            other->Deactivate();
    m_pActiveField = field;
}

void EditObject::OnFieldDeactivated(Component* cell)
{
    TakeCellText(static_cast<EditText*>(cell));
}

void EditObject::OnRefresh()
{
    if (m_bObjectShown)
    {
        const float position = GetScroll();
        // ShowObject rather than Refresh, which would redraw the old row values without reading
        // the object.
        ShowObject(m_uShownId);
        SetScroll(position);
    }
    if (BrowserObject::Exists())
        GUIBROWSEROBJECT()->RefreshKeepingScroll();
    if (BrowserFolder::Exists())
        GUIBROWSERFOLDER()->RefreshKeepingScroll();
}

void EditObject::OnAutoRefresh()
{
    // Just a flag: the timer runs as long as the window is open, and Update returns early while
    // this is off.
    m_bAutoRefresh = true;
    GetCommandButton(u"autorefresh")->SetVisible(false);
    GetCommandButton(u"autorefreshstop")->SetVisible(true);
}

void EditObject::OnAutoRefreshStop()
{
    m_bAutoRefresh = false;
    GetCommandButton(u"autorefresh")->SetVisible(true);
    GetCommandButton(u"autorefreshstop")->SetVisible(false);
}

void EditObject::OnLoad()
{
    if (!m_bObjectShown)
        return;
    const float position = GetScroll();
    GameObjectPtr shown = FindObject(m_uShownId);
    if (!shown)
        return;
    // Name and folder select the entry to reload and then the objects to refill: all objects that
    // carry both share the entry, not just the one shown.
    const WString name = shown->GetName();
    const WString folder = shown->GetFolder();
    DATA()->ReloadEntry(DataEntryName(ToLowerAZ(std::u16string_view(name))),
                        DataFolderName(ToLowerAZ(std::u16string_view(folder))));
    GameObjectHost* host = GameObjectHost::Get();
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetName() == name && object->GetFolder() == folder)
        {
            host->FillFromData(*object.Get());
            object->InitGraphic();
        }
    // Listed again, so that the table shows what the file holds.
    ShowObject(m_uShownId);
    SetScroll(position);
}

void EditObject::OnSave()
{
    GameObjectPtr object = FindObject(m_uShownId);
    if (!object)
        return;
    DataImpl* data = DATA();
    // A refused row keeps the entry's old value: its kind is not saved, it is declared with
    // another type, or the file could not give its text back.
    for (const auto& [name, row] : m_rows)
        if (row.dataDefined && !SaveEditRow(row, *object, *data))
            ErrorAt(u"Source\\EditObject", __LINE__)->ConsoleFormat(u"\"#\" is not saved: its value is kept", name);
    data->SaveParameters(DataEntryName(ToLowerAZ(std::u16string_view(object->GetName()))),
                         GuiHost::Get()->GetInitDataPath(),
                         DataFolderName(ToLowerAZ(std::u16string_view(object->GetFolder()))));
}

bool EditObject::Update(const EventData&)
{
    if (!Manager::Exists() || !GUIMANAGER()->IsInputEnabled() || !m_bAutoRefresh || !m_bObjectShown)
        return false;
    WString editedName, editedText;
    int32 caret = 0;
    const bool editing = m_pActiveField != nullptr;
    if (editing)
    {
        // Copied out beforehand, because ShowObject clears m_pActiveField and refills the cells.
        editedName = m_pActiveField->GetName();
        editedText = m_pActiveField->GetText();
        caret = m_pActiveField->GetCursor();
    }
    const float position = GetScroll();
    ShowObject(m_uShownId);
    SetScroll(position);
    if (editing)
        if (EditText* field = FindField(editedName))
        {
            // The typed text returns to the cell but not to the row. If the object holds "10" and
            // "12" is typed but not confirmed, the row keeps "10" and the cell shows "12".
            field->SetText(editedText);
            field->SetCursor(caret);
            // The mark is set just when an activation follows to use it up; left standing on an
            // already active cell, it would swallow that cell's next activation.
            if (!field->IsActive())
            {
                m_pRestoredField = field;
                field->Activate();
            }
            m_pActiveField = field;
        }
    return false;
}
} // namespace gui
