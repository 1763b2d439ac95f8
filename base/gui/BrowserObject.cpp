/*
 * Builds a sorted list of the objects in one folder and keeps one of them selected across
 * rebuilds. SetFolder, Clear and SelectObject change the folder or the wanted id and leave the
 * rows to Refresh. While the window is hidden each of them sets its pending flag, drops the other
 * two and returns, so Open carries out the latest request alone. Rows are named by object id, and
 * both the selection and the row presses work from that name.
 */
#include "base/gui/BrowserObject.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ValueConversion.h"
#include "base/gui/Button.h"
#include "base/gui/EditObject.h"
#include "base/gui/GuiIds.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"

gui::BrowserObject* GUIBROWSEROBJECT()
{
    return gui::BrowserObject::Instance();
}

namespace gui
{
namespace
{
// Appends the decimal number without a temporary string.
void AppendNumber(WString& text, uint32 value)
{
    // Ten digits hold the largest uint32, 4294967295.
    char16_t digits[10];
    int32 count = 0;
    // Digits come out last first: 205 is stored as 5, 0, 2 and appended in reverse below. Zero
    // still runs once and gives "0".
    do
    {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        text += digits[--count];
}
} // namespace

BrowserObject::BrowserObject() = default;

BrowserObject::~BrowserObject() = default;

bool BrowserObject::Initialize()
{
    float w = 0.0f, h = 0.0f;
    MeasureFraction(u"resize", w, h);
    const float resizeHeight = h;
    // One line stays free above and below the list: with a line of 0.02 it runs from 0.02 to 0.18.
    const Frame frame{.width = 0.3f,
                      .height = 0.2f,
                      .title = u"Objects",
                      .resizeX = -1.0f,
                      .resizeY = -1.0f,
                      .barTop = resizeHeight,
                      .barHeight = 0.2f - 2.0f * resizeHeight,
                      .listTop = resizeHeight,
                      .listHeight = 0.2f - 2.0f * resizeHeight,
                      .columns = 1};
    if (!BuildFrame(frame))
        return false;
    FinishBuild();
    // Starts 0.2 down, which is the height of the folder browser's frame.
    SetRelPos(0.0f, 0.2f, true);
    m_sFolder.clear();
    Refresh();
    return true;
}

void BrowserObject::Open()
{
    if (!m_bBuilt)
        return;
    DevWindow::Open();
    // Must come before the pending requests: the calls below would otherwise find the window
    // hidden and only set their flags again.
    SetVisible(true);
    if (m_bPendingFolder)
    {
        m_bPendingFolder = false;
        SetFolder(m_sFolder);
    }
    if (m_bPendingSelect)
    {
        m_bPendingSelect = false;
        SelectObject(m_uPendingSelectId);
    }
    if (m_bPendingClear)
    {
        m_bPendingClear = false;
        Clear();
    }
    Refresh();
}

void BrowserObject::SetFolder(const WString& folder)
{
    if (!m_bBuilt)
        return;
    // Stored even while hidden, because Open passes this same member back in.
    m_sFolder = folder;
    if (!IsShown())
    {
        m_bPendingFolder = true;
        m_bPendingSelect = m_bPendingClear = false;
        return;
    }
    m_pSelectedRow = nullptr;
    Refresh();
}

void BrowserObject::Clear()
{
    if (!m_bBuilt)
        return;
    // Without this, a later listing of the object's folder would select the old id again.
    m_bSelectById = false;
    if (!IsShown())
    {
        m_bPendingClear = true;
        m_bPendingFolder = m_bPendingSelect = false;
        return;
    }
    m_pSelectedRow = nullptr;
    m_sFolder.clear();
    Refresh();
}

void BrowserObject::SelectObject(uint32 id)
{
    if (!m_bBuilt)
        return;
    // The id is not checked until Open calls again, so an object gone by then changes nothing.
    if (!IsShown())
    {
        m_uPendingSelectId = id;
        m_bPendingSelect = true;
        m_bPendingFolder = m_bPendingClear = false;
        return;
    }
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(id, &object) || !object)
        return;
    // Set before SetFolder, whose refresh selects the row. The id stays wanted in later refreshes
    // until a row press or Clear ends it.
    m_bSelectById = true;
    m_uSelectId = id;
    SetFolder(object->GetFolder());
}

void BrowserObject::Refresh()
{
    if (!m_bBuilt || !m_pList)
        return;
    const float position = GetScroll();
    // The old selection is found again by its id among the new rows.
    const WString selectedName = m_pSelectedRow ? m_pSelectedRow->GetName() : WString();
    const bool hadSelection = m_pSelectedRow != nullptr;
    m_pSelectedRow = nullptr;
    BeginList(m_textPool);

    if (!m_sFolder.empty())
    {
        // These references keep the objects alive while m_listed points into them, so m_listed is
        // emptied first at the end.
        m_held.clear();
        m_listed.clear();
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object)
                m_held.push_back(object);
        for (size_t i = 0; i < m_held.size(); ++i)
            m_listed.push_back({&m_held[i]->GetName(), i, m_held[i].Get()});
        // By name in code-unit order; equal names keep the manager's order.
        std::sort(m_listed.begin(), m_listed.end(), [](const Listed& a, const Listed& b) {
            const int compared = a.name->compare(*b.name);
            return compared != 0 ? compared < 0 : a.order < b.order;
        });

        uint32 count = 0;
        for (const Listed& listed : m_listed)
        {
            GameObject* object = listed.object;
            if (object->GetFolder() != m_sFolder)
                continue;
            ++count;
            m_sName.clear();
            AppendNumber(m_sName, object->GetId());
            m_sCaption = *listed.name;
            m_sCaption += u" IID: ";
            m_sCaption += m_sName;
            bool fresh = false;
            Button* row = TakeRow(m_sName, m_sCaption, fresh);
            if (fresh)
                row->AddEventCallback1Param(evtPressed, NewCallback<MethodCallback1Param<BrowserObject, void, Component*>>(
                                                            this, &BrowserObject::OnRowPressed));
            // After SelectObject only the id can match, as SetFolder has dropped the old
            // selection; a plain refresh matches the old row's name.
            if ((hadSelection && m_sName == selectedName) || (m_bSelectById && object->GetId() == m_uSelectId))
                SelectRow(row);
        }
        m_sCaption = u"Objects (";
        AppendNumber(m_sCaption, count);
        m_sCaption += u")";
        SetButtonCaption(m_pTitleButton, m_sCaption);
        m_listed.clear();
        m_held.clear();
    }
    EndList(position);
}

void BrowserObject::OnRowPressed(Component* row)
{
    if (!row || !m_bBuilt)
        return;
    // A press ends the selection by id; from here on the row's own name carries the selection
    // through refreshes.
    m_bPendingClear = m_bPendingFolder = m_bPendingSelect = m_bSelectById = false;
    SelectRow(static_cast<Button*>(row));
    GUIEDITOBJECT()->ShowObject(FromString<uint32>(row->GetName()));
    PostObjectSelected();
}

void BrowserObject::PostObjectSelected()
{
    Post(evtObjectSelected);
}
} // namespace gui
