/*
 * Decides which objects the visitor list shows and sends visitors home, while sorting, selection
 * and row upkeep come from the park list it derives from. A filter button changes m_iFilter
 * through ApplyFilter, and AcceptObject judges each object by that value. Both send-home actions
 * ask first and then destroy by object id.
 */
#include "game/objectwindows/GuiVisitorList.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/Callback.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/GuiVisitorListEntry.h"

GuiVisitorList* GUIVISITORLIST()
{
    return GuiVisitorList::Instance();
}

GuiVisitorList::GuiVisitorList() : GuiParkList(u"visitorlist", VISITOR, &GuiFrontMenu::m_pVisitorListButton) {}

bool GuiVisitorList::BuildListControls()
{
    if (m_bInitialised)
        return true;
    using Plain = MethodCallback<GuiVisitorList>;
    if (!InitButton(this, u"sendhomeallselected", m_pSendHomeAllButton,
                    NewCallback<Plain>(this, &GuiVisitorList::OnSendHomeAll), gui::evtClicked, true) ||
        !InitButton(this, u"sendhome", m_pSendHomeButton, NewCallback<Plain>(this, &GuiVisitorList::OnSendHome),
                    gui::evtClicked, true))
        return false;
    m_pSendHomeAllButton->SetEnabled(false);
    m_pSendHomeButton->SetEnabled(false);
    // The toggles are added anew below, so a build repeated after a failure does not collect them
    // twice.
    m_sortToggles.clear();
    if (!AddSortToggle(u"sort_alphabetical", &GuiObjectList::CompareByName, m_pAlphabeticalToggle, true) ||
        !AddSortToggle(u"sort_status", &GuiObjectList::CompareBySatisfaction, m_pStatusToggle, true) ||
        !AddSortToggle(u"sort_level", &GuiObjectList::CompareByAttractivenessLevel, m_pLevelToggle, true))
        return false;
    if (!AddFilterToggles({{u"female", &m_pFemaleToggle}, {u"male", &m_pMaleToggle}, {u"selected", &m_pSelectedToggle}},
                          &GuiVisitorList::OnFilterChanged))
        return false;
    // Only the single send-home button depends on a selection; the one for all visitors is enabled
    // right after and stays out of this list.
    m_selectionButtons = {m_pSendHomeButton};
    m_pSendHomeAllButton->SetEnabled(true);
    FinishBuild(m_pAlphabeticalToggle, true);
    m_iFilter = kAllVisitors;
    return true;
}

// Passes active visitors only, then applies the filter.
bool GuiVisitorList::AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected)
{
    if (!object || !object->GetBoolVariable(VISITOR) || !object->GetBoolVariable(ACTIVE))
        return false;
    switch (m_iFilter)
    {
    case kMales:
    case kFemales:
        return MatchesSex(*object, m_iFilter);
    case kSelectedLevel:
    {
        // The level filter has nothing to compare with when no visitor is selected, so it lets
        // everyone through. An object without a level passes too: with level 2 selected, visitors
        // of level 2 and those without a level are shown.
        if (!selected)
            return true;
        const uint32* own = FindVariable<uint32>(*object, ATTRACTIVENESSLEVEL);
        const uint32* chosen = FindVariable<uint32>(*selected, ATTRACTIVENESSLEVEL);
        return !own || !chosen || *own == *chosen;
    }
    default:
        return true;
    }
}

GuiObjectListEntry* GuiVisitorList::CreateEntry()
{
    return new GuiVisitorListEntry(this);
}

void GuiVisitorList::OnFilterChanged()
{
    if (!m_bInitialised)
        return;
    // No checked button means all visitors. Should several be checked, male goes before female and
    // female before the selected level.
    const int32 filter = m_pMaleToggle->IsChecked()       ? kMales
                         : m_pFemaleToggle->IsChecked()   ? kFemales
                         : m_pSelectedToggle->IsChecked() ? kSelectedLevel
                                                          : kAllVisitors;
    ApplyFilter(m_iFilter, filter);
}

void GuiVisitorList::OnSendHome()
{
    if (!m_pSelectedEntry)
        return;
    // The id is copied before the question, so the steps after it do not go through an entry that
    // may have changed meanwhile.
    const uint32 id = m_pSelectedEntry->GetObjectId();
    if (!AskYesNo(u"captionkickoutselectedvisitor", u"textkickoutselectedvisitor"))
        return;
    AppGameObject::DestroyObject(id, true, 0);
    // The selection goes before the rows are updated, as its object has just been destroyed.
    // UpdateEntries then leaves m_entries ready for choosing the first row; an empty list selects
    // nothing.
    DropSelection();
    UpdateEntries();
    // The next visitor, in the list and in the world.
    if (!m_entries.empty())
        SelectEntryByObject(m_entries.front()->GetObjectId(), true);
}

void GuiVisitorList::OnSendHomeAll()
{
    if (!AskYesNo(u"captionkickoutallvisitors", u"textkickoutallvisitors") || !GameObjectManager::Exists())
        return;
    // The ids are gathered first, so the destroying loop walks its own list and not the collection
    // that GetObjects hands out.
    m_visitorIds.clear();
    for (const auto& [id, visitor] : GetObjects())
        m_visitorIds.push_back(id);
    for (uint32 id : m_visitorIds)
        AppGameObject::DestroyObject(id, true, 0);
}
