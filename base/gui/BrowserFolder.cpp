/*
 * Counts the game objects per folder and keeps a list of rows in step with one current folder
 * name. Refresh rebuilds the rows and finds the current folder's row again by its name. A row
 * press or an entered id passes the choice on to the object browser and the object editor.
 * Requests that come while the window is hidden are remembered, the last one winning, and Open
 * repeats it before its own refresh.
 */
#include "base/gui/BrowserFolder.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ValueConversion.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/Button.h"
#include "base/gui/EditObject.h"
#include "base/gui/EditText.h"
#include "base/gui/GuiIds.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"

gui::BrowserFolder* GUIBROWSERFOLDER()
{
    return gui::BrowserFolder::Instance();
}

namespace gui
{
BrowserFolder::BrowserFolder() = default;

BrowserFolder::~BrowserFolder() = default;

bool BrowserFolder::Initialize()
{
    float w = 0.0f, h = 0.0f;
    MeasureFraction(u"resize", w, h);
    const float line = h;
    // The title and the search field each take a line above the list: with a line of 0.02 the list
    // starts at 0.04 and is 0.16 high, ending at the frame's 0.2.
    const Frame frame{.width = 0.3f,
                      .height = 0.2f,
                      .title = u"Folders",
                      .resizeX = -1.0f,
                      .resizeY = -1.0f,
                      .barTop = 2.0f * line,
                      .barHeight = 0.2f - 2.0f * line,
                      .listTop = 2.0f * line,
                      .listHeight = 0.2f - 2.0f * line,
                      .columns = 1};
    if (!BuildFrame(frame))
        return false;

    MeasureFraction(u"Search by id: ", w, h);
    m_pSearchLabel = new Text();
    m_pSearchLabel->SetText(u"Search by id: ", false);
    m_pSearchLabel->SetAlignment(alignLeft | alignCenterVer);
    m_pSearchLabel->SetColor(1.0f, 1.0f, 1.0f, 1.0f, false);
    AddChild(m_pSearchLabel, true, true);
    Place(m_pSearchLabel, 0.0f, h, 1.1f * w, h);

    m_pSearchField = new EditText(nullptr);
    AddChild(m_pSearchField, true, true);
    Place(m_pSearchField, 1.1f * w, h, 0.3f - 1.1f * w, h);
    AddFieldBackground(m_pSearchField, 0.25f);
    m_pSearchField->AddEventCallback(evtTextEnter,
                                     NewCallback<MethodCallback<BrowserFolder>>(this, &BrowserFolder::OnSearchEnter));

    FinishBuild();
    m_pSelectedRow = nullptr;
    m_sFolder.clear();
    Refresh();
    return true;
}

void BrowserFolder::Open()
{
    if (!m_bBuilt)
        return;
    DevWindow::Open();
    SetVisible(true);
    if (m_bPendingClear)
    {
        m_bPendingClear = false;
        ClearFolder();
    }
    if (m_bPendingSelect)
    {
        m_bPendingSelect = false;
        SelectFolderOfObject(m_uPendingObjectId);
    }
    Refresh();
}

void BrowserFolder::SelectFolderOfObject(uint32 id)
{
    if (!m_bBuilt)
        return;
    // A hidden window still runs the rest now; the flag makes Open do it again with the objects
    // that exist by then.
    if (!IsShown())
    {
        m_bPendingSelect = true;
        m_uPendingObjectId = id;
        m_bPendingClear = false;
    }
    // Dropped first, so that a row found selected at the end can only come from this id.
    SelectRow(nullptr);
    m_sFolder.clear();
    GameObjectPtr object;
    if (GameObjectManager::GetInstance()->GetObject(id, &object) && object)
    {
        m_sFolder = object->GetFolder();
        Refresh();
    }
    if (m_pSelectedRow)
        Post(evtFolderSelected);
}

void BrowserFolder::ClearFolder()
{
    if (!m_bBuilt)
        return;
    if (!IsShown())
    {
        m_bPendingClear = true;
        m_bPendingSelect = false;
    }
    SelectRow(nullptr);
    m_sFolder.clear();
}

void BrowserFolder::Refresh()
{
    if (!m_bBuilt || !m_pList)
        return;
    const float position = GetScroll();
    SelectRow(nullptr);
    BeginList(m_textPool);

    m_counts.clear();
    // Empty entries are skipped; a folder's first object creates its count at zero and raises it
    // to 1.
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object)
            ++m_counts[object->GetFolder()];
    for (const auto& [folder, count] : m_counts)
    {
        m_sCaption = folder;
        m_sCaption += u" (#";
        m_sCaption += ToWString<uint32>(count);
        m_sCaption += u")";
        bool fresh = false;
        Button* row = TakeRow(folder, m_sCaption, fresh);
        // A reused row still has its handler; adding it again would make one press count twice.
        if (fresh)
            row->AddEventCallback1Param(evtPressed, NewCallback<MethodCallback1Param<BrowserFolder, void, Component*>>(
                                                        this, &BrowserFolder::OnFolderRowPressed));
        if (folder == m_sFolder)
            SelectRow(row);
    }
    // A folder that no longer holds an object has no row, so it stops being the current one.
    if (!m_pSelectedRow)
        m_sFolder.clear();
    EndList(position);
}

void BrowserFolder::OnFolderRowPressed(Component* row)
{
    if (!row || !m_bBuilt)
        return;
    // The user's pick overrides a request still waiting for Open.
    m_bPendingClear = m_bPendingSelect = false;
    SelectRow(static_cast<Button*>(row));
    m_sFolder = row->GetName();
    Post(evtFolderSelected);
    GUIBROWSEROBJECT()->SetFolder(m_sFolder);
    GUIEDITOBJECT()->ForgetObject();
}

void BrowserFolder::OnSearchEnter()
{
    if (!m_bBuilt || !m_pSearchField)
        return;
    const uint32 id = FromString<uint32>(m_pSearchField->GetText());
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(id, &object) || !object)
        return;
    // The reference served only to check that the id exists; it is let go before the windows
    // refresh.
    object = GameObjectPtr();
    SelectFolderOfObject(id);
    GUIBROWSEROBJECT()->SelectObject(id);
    GUIEDITOBJECT()->ShowObject(id);
    // SelectObject posts no event itself, so it is posted here, once the editor has been given the
    // object.
    GUIBROWSEROBJECT()->PostObjectSelected();
}
} // namespace gui
