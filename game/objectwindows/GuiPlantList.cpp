/*
 * Supplies the plant-specific parts of a park list and sells plants from it. The constructor gives
 * GuiParkList the window name, the PLANT key and the front menu's button; BuildListControls
 * connects the buttons and toggles, AcceptObject decides which objects are listed and CreateEntry
 * makes a row for one. The sell methods start from the selected row.
 */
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
#include "game/objectwindows/GuiPlantListEntry.h"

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
    // A missing control ends the build with false, before FinishBuild is reached.
    if (!InitButton(this, u"sellallselected", m_pSellAllButton,
                    NewCallback<Plain>(this, &GuiPlantList::OnSellAllSelected), gui::evtClicked, true) ||
        !InitButton(this, u"sell", m_pSellButton, NewCallback<Plain>(this, &GuiPlantList::OnSell), gui::evtClicked,
                    true))
        return false;
    EnableButtons({m_pSellAllButton, m_pSellButton}, false);
    if (!AddLivingSortToggles(m_pAlphabeticalToggle, m_pStatusToggle, m_pValueToggle, m_pAttractivenessToggle))
        return false;
    if (!AddFilterToggles({{u"selected", &m_pKindToggle}}, &GuiPlantList::OnKindFilterChanged))
        return false;
    m_selectionButtons = {m_pSellButton, m_pSellAllButton};
    FinishBuild(m_pAlphabeticalToggle, true);
    return true;
}

bool GuiPlantList::AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected)
{
    if (!object || !object->GetBoolVariable(PLANT) || AppGameObject::IsAIStateTarget18(object))
        return false;
    return AcceptKindOrActive(*object, selected);
}

GuiObjectListEntry* GuiPlantList::CreateEntry()
{
    return new GuiPlantListEntry(this);
}

void GuiPlantList::OnSell()
{
    // RefuseDisposal is asked first, so it runs even when no row is selected.
    if (RefuseDisposal() || !m_pSelectedEntry)
        return;
    // The id is taken before the question, so the plant sold is the one asked about even if the
    // selection changes while the box is open.
    const uint32 id = m_pSelectedEntry->GetObjectId();
    if (!AskYesNo(u"captionsellselectedplant", u"textsellselectedplant"))
        return;
    AppGameObject::DestroyObject(id, true, 0);
    // The selection goes before the rows are updated, so that it does not outlive the destroyed
    // plant.
    DropSelection();
    UpdateEntries();
}

void GuiPlantList::OnSellAllSelected()
{
    SellAllOfSelectedKind(u"captionsellallplants", u"textsellallplants", false);
}
