/*
 * Supplies the animal-specific parts of GuiParkList: the buttons, the filter and sort toggles, the
 * test that admits an object and the type of the rows. A change of toggle is turned into a Filter
 * value and handed to ApplyFilter, and AcceptObject decides by m_iFilter which objects become
 * rows. The button handlers start from m_pSelectedEntry but carry only the animal's id across a
 * dialog and look the object up again afterwards. A double click leaves that id in
 * m_uActivatedAnimalId, which GetSelectedAnimalId falls back on once no row is selected.
 */
#include "game/objectwindows/GuiAnimalList.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/Callback.h"
#include "game/economy/MarketplaceController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiAnimalStatus.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/GuiAnimalListEntry.h"
#include "game/people/AnimalAIController.h"

GuiAnimalList* GUIANIMALLIST()
{
    return GuiAnimalList::Instance();
}

GuiAnimalList::GuiAnimalList() : GuiParkList(u"animallist", ANIMAL, &GuiFrontMenu::m_pAnimalListButton)
{
    m_fUpdateInterval = 1.0f;
}

bool GuiAnimalList::BuildListControls()
{
    // A second call must not look up the controls and attach their callbacks again.
    if (m_bInitialised)
        return true;
    using Plain = MethodCallback<GuiAnimalList>;
    // Each line ties a control's name in the layout to the member that receives it and to its
    // click handler, so a further button needs one more line here. They start disabled, as no row
    // is selected yet.
    const struct
    {
        const char16_t* name;
        gui::Button* GuiAnimalList::*member;
        void (GuiAnimalList::*handler)();
    } buttons[] = {
        {u"rename", &GuiAnimalList::m_pRenameButton, &GuiAnimalList::OnRename},
        {u"sellallselected", &GuiAnimalList::m_pSellAllButton, &GuiAnimalList::OnSellAllSelected},
        {u"sell", &GuiAnimalList::m_pSellButton, &GuiAnimalList::OnSell},
    };
    for (const auto& button : buttons)
    {
        if (!InitButton(this, button.name, this->*button.member, NewCallback<Plain>(this, button.handler),
                        gui::evtClicked, true))
            return false;
        (this->*button.member)->SetEnabled(false);
    }
    if (!AddFilterToggles({{u"male", &m_pMaleToggle},
                           {u"female", &m_pFemaleToggle},
                           {u"baby", &m_pBabyToggle},
                           {u"selected", &m_pSelectedToggle}},
                          &GuiAnimalList::OnFilterChanged))
        return false;
    if (!AddLivingSortToggles(m_pAlphabeticalToggle, m_pStatusToggle, m_pValueToggle, m_pAttractivenessToggle))
        return false;
    // Copies the pointers, so it has to come after the loop that fills them; earlier it would
    // store nulls.
    m_selectionButtons = {m_pRenameButton, m_pSellButton, m_pSellAllButton};
    FinishBuild(m_pAlphabeticalToggle, true);
    return true;
}

bool GuiAnimalList::AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected)
{
    // The null test has to stay first, because the tests after it dereference the object.
    if (!object || !object->GetBoolVariable(ANIMAL) || !object->GetBoolVariable(ACTIVE) ||
        AppGameObject::IsAIStateTarget18(object))
        return false;
    switch (m_iFilter)
    {
    case kMales:
    case kFemales:
        // The filter value itself is passed on as the sex, so kMales and kFemales must keep the
        // numbers MatchesSex works with.
        return MatchesSex(*object, m_iFilter);
    case kYoung:
        // Young is decided by the missing need to copulate; no age is read here.
        return !AnimalAIController::HasCopulateNeed(object);
    case kSelectedKind:
    {
        bool same = false;
        // A row is dropped only when both kinds could be compared and differ. Without a selected
        // animal this filter therefore lets every active animal through that passed the tests
        // above.
        return !selected || !BothHaveKind(*object, *selected, same) || same;
    }
    default:
        return true;
    }
}

GuiObjectListEntry* GuiAnimalList::CreateEntry()
{
    return new GuiAnimalListEntry(this);
}

void GuiAnimalList::OnEntryDoubleClicked(GuiObjectListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    // Closing clears the selection the status pages read, so the row's animal is kept.
    m_uActivatedAnimalId = entry->GetObjectId();
    Close();
    GUIANIMALSTATUS()->Open();
}

void GuiAnimalList::OnFilterChanged()
{
    if (!m_bInitialised)
        return;
    // The first checked toggle in this order wins, and none checked means no filter: with only
    // "baby" checked the result is kYoung (2), with nothing checked kAllAnimals (4).
    const int32 filter = m_pMaleToggle->IsChecked()       ? kMales
                         : m_pFemaleToggle->IsChecked()   ? kFemales
                         : m_pBabyToggle->IsChecked()     ? kYoung
                         : m_pSelectedToggle->IsChecked() ? kSelectedKind
                                                          : kAllAnimals;
    ApplyFilter(m_iFilter, filter);
}

void GuiAnimalList::OnRename()
{
    if (!m_bInitialised || !m_pSelectedEntry || !gui::Manager::Exists())
        return;
    GuiObjectListEntry* entry = m_pSelectedEntry;
    // Id and name are copied before the dialog opens; the entry pointer must not be used after it.
    // The dialog edits the name in place, so it holds the new text on codeOk.
    const uint32 id = entry->GetObjectId();
    WString name = entry->GetDisplayName();
    const int32 answer = GUIMANAGER()->ShowTextEditDialog(name, u"captiontext", u"text", gui::codeOk, gui::codeNone,
                                                          gui::codeCancel, {}, {}, {}, u"texteditdialog");
    // The dialog's loop may have rebuilt the rows or removed the animal meanwhile.
    GameObjectPtr object;
    if (answer != gui::codeOk || !GameObjectManager::GetInstance()->GetObject(id, &object))
        return;
    // An object that already has the variable is changed in place; AddVariable is only for one
    // that lacks it. The user-defined flag below follows the same pattern.
    if (WString* own = FindVariable<WString>(*object, OBJECTNAME))
        *own = name;
    else
        object->AddVariable<WString>("objectname", name);
    if (bool* userDefined = FindVariable<bool>(*object, OBJECTNAMEUSERDEFINED))
        *userDefined = true;
    else
        object->AddVariable<bool>("objectnameuserdefined", true);
    // Rows are matched by id because the row selected before the dialog may be gone or replaced.
    for (GuiObjectListEntry* row : m_entries)
        if (row->GetObjectId() == id)
            row->OnObjectAssigned();
}

void GuiAnimalList::OnSell()
{
    if (RefuseDisposal())
        return;
    if (!m_pSelectedEntry || !GetSelectedObject())
        return;
    // The id outlives the question, while the row or the animal may not, hence the second lookup
    // below.
    const uint32 id = m_pSelectedEntry->GetObjectId();
    if (!AskYesNo(u"captionsellselectedanimal", u"textsellselectedanimal"))
        return;
    GameObjectPtr object;
    // The conditions run in order: the animal still exists, there is a marketplace, and the sale
    // succeeds. Only then are the rows rebuilt.
    if (GameObjectManager::GetInstance()->GetObject(id, &object) && MARKETPLACE() &&
        MARKETPLACE()->SellToMarket(object))
        UpdateEntries();
}

void GuiAnimalList::OnSellAllSelected()
{
    SellAllOfSelectedKind(u"captionsellallanimals", u"textsellallanimals", true);
}

void GuiAnimalList::Show()
{
    // Forgets the animal of the last double click. Otherwise, after a double click on animal 57,
    // the reopened list would still report 57 with no row selected.
    m_uActivatedAnimalId = 0;
    GuiParkList::Show();
}

uint32 GuiAnimalList::GetSelectedAnimalId() const
{
    return m_pSelectedEntry ? m_pSelectedEntry->GetObjectId() : m_uActivatedAnimalId;
}
