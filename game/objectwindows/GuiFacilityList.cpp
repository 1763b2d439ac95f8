/*
 * Supplies the park list with its buttons, its choice of objects and its row type, and carries out
 * selling, opening and closing. Each of these commands notes the selected row's object id, asks
 * the player, looks the object up again and only then acts. Commands on a whole kind search by the
 * folder and name of that object. Selling drops the selection and updates the entries; opening and
 * closing just refresh the values.
 */
#include "game/objectwindows/GuiFacilityList.h"

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/objects/AppGameObject.h"
#include "game/objectwindows/GuiFacilityListEntry.h"

GuiFacilityList* GUIFACILITYLIST()
{
    return GuiFacilityList::Instance();
}

GuiFacilityList::GuiFacilityList() : GuiParkList(u"facilitylist", OPEN, &GuiFrontMenu::m_pFacilityListButton) {}

bool GuiFacilityList::BuildListControls()
{
    if (m_bInitialised)
        return true;
    using Plain = MethodCallback<GuiFacilityList>;
    const struct
    {
        const char16_t* name;
        gui::Button* GuiFacilityList::*member;
        void (GuiFacilityList::*handler)();
    } buttons[] = {
        {u"sellallselected", &GuiFacilityList::m_pSellAllButton, &GuiFacilityList::OnSellAllSelected},
        {u"sell", &GuiFacilityList::m_pSellButton, &GuiFacilityList::OnSell},
        {u"closeallselected", &GuiFacilityList::m_pCloseAllButton, &GuiFacilityList::OnCloseAllSelected},
        {u"openallselected", &GuiFacilityList::m_pOpenAllButton, &GuiFacilityList::OnOpenAllSelected},
    };
    // InitButton stores the button it finds through the member pointer, so the same expression can
    // be used for SetEnabled right after. Each button starts disabled; OnEntriesUpdated enables
    // the three that act on a kind once the list has rows.
    for (const auto& button : buttons)
    {
        if (!InitButton(this, button.name, this->*button.member, NewCallback<Plain>(this, button.handler),
                        gui::evtClicked, true))
            return false;
        (this->*button.member)->SetEnabled(false);
    }
    // Emptied first, so that a build repeated after a failure does not start with toggles from the
    // earlier attempt.
    m_sortToggles.clear();
    if (!AddSortToggle(u"sort_alphabetical", &GuiObjectList::CompareByName, m_pAlphabeticalToggle, false) ||
        !AddSortToggle(u"sort_profit", &GuiObjectList::CompareByProfit, m_pProfitToggle, false) ||
        !AddSortToggle(u"sort_attractiveness", &GuiObjectList::CompareByAttractiveness, m_pAttractivenessToggle, false))
        return false;
    if (!AddFilterToggles({{u"selected", &m_pKindToggle}}, &GuiFacilityList::OnKindFilterChanged))
        return false;
    m_selectionButtons = {m_pSellButton};
    FinishBuild(m_pAlphabeticalToggle, false);
    return true;
}

bool GuiFacilityList::AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected)
{
    if (!object || object->GetFolder() == u"item" || object->GetFolder() == u"upgrade")
        return false;
    return AcceptKindOrActive(*object, selected);
}

GuiObjectListEntry* GuiFacilityList::CreateEntry()
{
    return new GuiFacilityListEntry(this);
}

void GuiFacilityList::OnEntriesUpdated()
{
    // A filled list is enough to enable these, even with no row selected; their handlers return
    // early without a selection.
    EnableButtons({m_pSellAllButton, m_pCloseAllButton, m_pOpenAllButton}, !m_entries.empty());
}

GameObjectPtr GuiFacilityList::SellableObject(uint32 id)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    // A facility someone stands in or queues at cannot be taken away under them.
    if (object && CCellPartitionSystemImpl::Exists() && CELLPARTITIONSYSTEM()->IsObjectCellBlocked(object))
        return GameObjectPtr();
    return object;
}

void GuiFacilityList::OnSell()
{
    if (RefuseDisposal() || !m_pSelectedEntry)
        return;
    // The id is noted before the question because the selected row may no longer be there
    // afterwards.
    const uint32 id = m_pSelectedEntry->GetObjectId();
    if (!AskYesNo(u"captionsellselectedfacility", u"textsellselectedfacility"))
        return;
    // Looked up again: the question's loop may have changed the park.
    if (!SellableObject(id))
        return;
    AppGameObject::DestroyObject(id, true, 0);
    DropSelection();
    UpdateEntries();
}

void GuiFacilityList::OnSellAllSelected()
{
    if (RefuseDisposal() || !m_pSelectedEntry)
        return;
    const uint32 id = m_pSelectedEntry->GetObjectId();
    if (!AskYesNo(u"captionsellallfacilitys", u"textsellallfacilitys"))
        return;
    // The selected object stands for its kind: if it is gone or its cell is blocked, nothing is
    // sold. It also supplies the folder and name to search by.
    const GameObjectPtr object = SellableObject(id);
    if (!object)
        return;
    m_kindIds.clear();
    // The ids are gathered before the first object is destroyed, so the loop walks a finished list
    // rather than a changing set of objects.
    GameObjectManager::GetInstance()->FindObjectIds(m_kindIds, object->GetFolder(), object->GetName());
    for (uint32 each : m_kindIds)
        AppGameObject::DestroyObject(each, true, 0);
    DropSelection();
    UpdateEntries();
}

void GuiFacilityList::SetAllOpen(bool open)
{
    if (!m_pSelectedEntry)
        return;
    const uint32 id = m_pSelectedEntry->GetObjectId();
    if (!AskYesNo(open ? u"captionopenallfacilitys" : u"captioncloseallfacilitys",
                  open ? u"textopenallfacilitys" : u"textcloseallfacilitys"))
        return;
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(id, &object))
        return;
    m_kindIds.clear();
    GameObjectManager::GetInstance()->FindObjectIds(m_kindIds, object->GetFolder(), object->GetName());
    for (uint32 each : m_kindIds)
    {
        GameObjectPtr facility;
        // The search matches folder and name only, so an object without OPEN is passed over here.
        if (GameObjectManager::GetInstance()->GetObject(each, &facility) && facility->HasVariable<bool>(OPEN))
            AppGameObject::SetOpen(facility, open);
    }
    // No object was removed, so the selection stays and only the values are refreshed.
    UpdateValues(EventData());
}
