/*
 * Shows level-wide settings in edits, check boxes and a bar, and writes the designer's changes
 * straight to LevelSettings, the global date and the calendar. Refresh brings the current values
 * into the controls; OnCommand and OnNotify carry input the other way, the factor while it is
 * typed or dragged, the date and the quest numbers on a command of their own. m_bUpdating is
 * raised around the dialog's writes to its controls, because setting an edit's text sends
 * EN_CHANGE straight back into OnCommand.
 */
#include "game/editor/CLeveleditorDialog.h"

#include <algorithm>
#include <map>

#include "base/ai/AITime.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CalendarDate.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorLog.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Statistic.h"
#include "game/editor/EditorText.h"
#include "game/objects/AppGameObject.h"
#include "game/users/LevelSettings.h"

using namespace dialogs;

namespace
{
struct SettingBox
{
    int id;
    bool* setting;
};
// Refresh and OnCommand both walk this table, so a further box needs just a row here and a flag
// that outlives the dialog.
const SettingBox kSettingBoxes[] = {
    {1218, &LevelSettings::s_Flags.disposalEnabled},
    {1216, &LevelSettings::s_Flags.globalMarketAnimalsEnabled},
    {1217, &LevelSettings::s_Flags.globalMarketStaffEnabled},
    {1247, &LevelSettings::s_bRandomQuestsActive},
};
constexpr int kDay = 1268, kMonth = 1271, kYear = 1270;
} // namespace

intptr_t CLeveleditorDialog::OnInitDialog(uintptr_t, intptr_t)
{
    // TBM_SETRANGE takes the lower bound in the low word and the upper in the high word: 0 to 100,
    // one step for each hundredth of the factor.
    SendDlgItemMessage(m_hWnd, kBar, TBM_SETRANGE, 1, 0 | (100 << 16));
    Refresh();
    return 1;
}

void CLeveleditorDialog::Refresh()
{
    // What we write into our own controls is no input of the designer's.
    m_bUpdating = true;
    const float factor = LevelSettings::s_fAnimalSellFactor;
    SetItemText(kFactorEdit, DefaultText(factor));
    SetBarPosition(kBar, SaturatingPosition(factor * 100.0f));
    for (const SettingBox& box : kSettingBoxes)
        CheckDlgButton(m_hWnd, box.id, *box.setting ? BST_CHECKED : BST_UNCHECKED);
    ShowDate();
    SetItemText(1327, DefaultText(static_cast<int64>(LevelSettings::s_uRandomQuestsNumber)));
    SetItemText(1328, DefaultText(static_cast<int64>(LevelSettings::s_usRandomQuestsProbability)));
    m_bUpdating = false;
}

void CLeveleditorDialog::ShowDate()
{
    const CalendarDate& date = CALENDARLOGIC()->m_Date;
    SetItemText(kDay, DefaultText(static_cast<int64>(date.m_uDay)));
    SetItemText(kMonth, DefaultText(static_cast<int64>(date.m_uMonth)));
    SetItemText(kYear, DefaultText(static_cast<int64>(date.m_uYear)));
}

intptr_t CLeveleditorDialog::OnNotify(uintptr_t, intptr_t)
{
    // A repaint of the bar where we put it must not round the factor to hundredths.
    if (m_bUpdating || !TakeUserMove(kBar))
        return 1;
    // Position 37 becomes the factor 0.37. The edit follows under m_bUpdating, or its EN_CHANGE
    // would parse the text and set the factor a second time.
    LevelSettings::s_fAnimalSellFactor = static_cast<float>(GetBarPosition(kBar)) * 0.01f;
    m_bUpdating = true;
    SetItemText(kFactorEdit, DefaultText(LevelSettings::s_fAnimalSellFactor));
    m_bUpdating = false;
    return 1;
}

// The edit keeps its text as typed, so a half-finished entry is not rewritten under the caret; the
// stored factor is clamped. Typing 1.5 stores 1.0 and asks the bar for position 150, past its
// upper end of 100.
void CLeveleditorDialog::SetFactorFromEdit()
{
    const float typed = ParseEditorFloat(GetItemText(kFactorEdit));
    LevelSettings::s_fAnimalSellFactor = std::clamp(typed, 0.0f, 1.0f);
    m_bUpdating = true;
    SetBarPosition(kBar, SaturatingPosition(typed * 100.0f));
    m_bUpdating = false;
}

void CLeveleditorDialog::SetDateFromEdits()
{
    const auto day = ParseEditorUInt16(GetItemText(kDay));
    const auto month = ParseEditorUInt16(GetItemText(kMonth));
    const auto year = ParseEditorUInt16(GetItemText(kYear));
    // The order of the tests matters: the optionals are read only once all three are known to hold
    // a number, and DaysInMonth is asked only for a month from 1 to 12. 29/2/2023 is refused,
    // 29/2/2024 passes.
    const bool valid = day && month && year && *year >= 1 && *month >= 1 && *month <= 12 && *day >= 1 &&
                       *day <= CalendarDate::DaysInMonth(*month, CalendarDate::IsLeapYear(*year));
    if (!valid)
    {
        ErrorAt(u"CLeveleditorDialog", __LINE__)
            ->Debug(u"Level editor: the date " + GetItemText(kDay) + u"/" + GetItemText(kMonth) + u"/" +
                    GetItemText(kYear) + u" is no calendar date; the date stays");
        return;
    }
    GLOBALDATE()->SetDate(*year, *month, *day);
    CALENDARLOGIC()->SetDate(*year, *month, *day);
}

void CLeveleditorDialog::ResetClock()
{
    // The count goes to zero before the date update and the calendar's Recompute, so that both run
    // with AITIME already restarted.
    AITIME()->SetCount(0);
    GLOBALDATE()->Update(true);
    CALENDARLOGIC()->Recompute();
    ECOSIM()->Reset();
    STATISTIC()->Reset();
    STDvector<GameObjectPtr> blogs;
    GameObjectManager::GetInstance()->GetFlaggedObjects(blogs, BLOG);
    for (const GameObjectPtr& object : blogs)
        AppAI::ClearBlog(object);
    m_bUpdating = true;
    ShowDate();
    m_bUpdating = false;
}

void CLeveleditorDialog::ResetNames()
{
    constexpr int32 kOk = 1, kCancel = 2;
    if (!gui::Manager::Exists() ||
        GUIMANAGER()->ShowMessageBox(u"Warning", u"Reset all Object Names?", kOk, kCancel, 0) != kOk)
        return;
    // The counters restart before the first object is named, and only after the OK: without a GUI
    // manager, or with another answer, names and counters stay as they are.
    GameObject::ResetObjectCounters();
    // By id, the order the objects were made in; a copy, so that naming meets no table
    // that changes under it.
    std::map<uint32, GameObjectPtr> objects;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        objects.emplace(id, object);
    for (const auto& [id, object] : objects)
    {
        if (!object || !object->HasVariable<WString>(OBJECTNAME))
            continue;
        if (object->HasVariable<bool>(OBJECTNAMEUSERDEFINED) && object->GetVariable<bool>(OBJECTNAMEUSERDEFINED))
            continue;
        AppGameObject::SetDisplayName(object, true);
    }
}

void CLeveleditorDialog::SetRandomQuests()
{
    // Text that does not parse counts as 0, and the probability is capped: 250 is stored as 100,
    // while its edit goes on showing 250 until Refresh.
    LevelSettings::s_uRandomQuestsNumber = ParseEditorUInt16(GetItemText(1327)).value_or(0);
    LevelSettings::s_usRandomQuestsProbability =
        std::min<uint16>(ParseEditorUInt16(GetItemText(1328)).value_or(0), 100);
}

intptr_t CLeveleditorDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    if (m_bUpdating)
        return 0;
    const int id = static_cast<int>(LowWord(wParam));
    for (const SettingBox& box : kSettingBoxes)
        if (id == box.id)
        {
            *box.setting = IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
            return 0;
        }
    switch (id)
    {
    case kFactorEdit:
        // An edit sends other codes too, such as those for gaining and losing focus; only a
        // changed text may set the factor.
        if (HighWord(wParam) != EN_CHANGE)
            return 0;
        SetFactorFromEdit();
        return 1;
    case 1022:
        SetDateFromEdits();
        return 1;
    case 1021:
        ResetClock();
        return 1;
    case 1210:
        SetRandomQuests();
        return 1;
    case 1170:
        ResetNames();
        return 1;
    case 1035:
        Refresh();
        return 1;
    case 2:
        CloseFromUser(); // deletes this dialog
        return 1;
    default:
        return 0;
    }
}
