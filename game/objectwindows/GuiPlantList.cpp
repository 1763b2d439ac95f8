#include "game/objectwindows/GuiPlantList.h"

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
#include "game/objectwindows/GuiPlantListEntry.h"
#include "game/objectwindows/ObjectAction.h"

GuiPlantList* GUIPLANTLIST()
{
    return GuiPlantList::Instance();
}

GuiPlantList::GuiPlantList() : GuiParkList(u"plantlist", PLANT, &GuiFrontMenu::m_pPlantListButton) {}

bool GuiPlantList::BuildListControls()
{
    if (m_bInitialised)
        return true;
    using Plain = MethodCallback<GuiPlantList>;
    if (!InitButton(this, u"sellallselected", m_pSellAllButton,
                    NewCallback<Plain>(this, &GuiPlantList::OnSellAllSelected), gui::evtClicked, true) ||
        !InitButton(this, u"sell", m_pSellButton, NewCallback<Plain>(this, &GuiPlantList::OnSell), gui::evtClicked,
                    true))
        return false;
    EnableButtons({m_pSellAllButton, m_pSellButton}, false);
    m_sortToggles.clear();
    if (!AddSortToggle(u"sort_alphabetical", &GuiObjectList::CompareByName, m_pAlphabeticalToggle, true) ||
        !AddSortToggle(u"sort_status", &GuiObjectList::CompareBySatisfaction, m_pStatusToggle, true) ||
        !AddSortToggle(u"sort_value", &GuiObjectList::CompareBySaleValue, m_pValueToggle, true) ||
        !AddSortToggle(u"sort_attractiveness", &GuiObjectList::CompareByAttractiveness, m_pAttractivenessToggle, true))
        return false;
    if (!m_pFilterGroup)
        m_pFilterGroup = new gui::RadiobuttonGroup();
    m_pSelectedToggle = InitToggleButton(this, u"selected_off", u"selected_on", m_pFilterGroup,
                                         NewCallback<Plain>(this, &GuiPlantList::OnKindFilterChanged));
    if (!m_pSelectedToggle)
        return false;
    FinishBuild(m_pAlphabeticalToggle, true);
    return true;
}

bool GuiPlantList::AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected)
{
    if (!object || !object->GetBoolVariable(PLANT) || AppGameObject::IsAIStateTarget18(object))
        return false;
    bool same = false;
    if (m_iKindFilterOff == 0 && selected && BothHaveKind(*object, *selected, same))
        return same;
    return object->GetBoolVariable(ACTIVE);
}

GuiObjectListEntry* GuiPlantList::CreateEntry()
{
    return new GuiPlantListEntry(this);
}

void GuiPlantList::OnEntrySelected(GuiObjectListEntry* entry, bool programmatic)
{
    if (!m_bInitialised || !entry)
        return;
    EnableButtons({m_pSellButton, m_pSellAllButton}, true);
    if (!programmatic)
        ObjectAction::SelectObject(entry->GetObjectId(), false);
}

void GuiPlantList::OnEntryDeselected(GuiObjectListEntry* /*entry*/)
{
    if (m_bInitialised)
        EnableButtons({m_pSellButton, m_pSellAllButton}, false);
}

void GuiPlantList::OnKindFilterChanged()
{
    if (!m_bInitialised)
        return;
    const int32 off = m_pSelectedToggle->IsChecked() ? 0 : 1;
    if (off == m_iKindFilterOff)
        return;
    m_iKindFilterOff = off;
    UpdateEntries();
}

void GuiPlantList::OnSell()
{
    if (RefuseDisposal() || !m_pSelectedEntry)
        return;
    const uint32 id = m_pSelectedEntry->GetObjectId();
    if (!AskYesNo(u"captionsellselectedplant", u"textsellselectedplant"))
        return;
    AppGameObject::DestroyObject(id, true, 0);
    DropSelection();
    UpdateEntries();
}

void GuiPlantList::OnSellAllSelected()
{
    if (!m_pSelectedEntry || RefuseDisposal())
        return;
    const uint32 id = m_pSelectedEntry->GetObjectId();
    if (!AskYesNo(u"captionsellallplants", u"textsellallplants"))
        return;
    GameObjectPtr object;
    const String* kind = nullptr;
    if (GameObjectManager::GetInstance()->GetObject(id, &object))
        kind = FindVariable<String>(*object, KIND);
    if (!kind || kind->empty())
    {
        if (object)
            AppGameObject::DestroyObject(id, true, 0);
    }
    else
        SellListedOfKind(String(*kind), false);
    DropSelection();
    UpdateEntries();
}
