/*
 * Lists the feats of the selected animal in a scrolling grid and shows the chosen one's name and
 * description beside it. Open starts the refresh timer, clears the selection and rebuilds the
 * list; after that each tick only updates the existing entries. Choosing an entry goes through
 * SelectFeatEntry, which resets the old choice before it fills in the new one. The entries belong
 * to the list as its children, while m_entries just points to them, so the two have to be emptied
 * together.
 */
#include "game/hud/GuiAnimalStatusFeat.h"

#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiAnimalStatus.h"
#include "game/hud/GuiAnimalStatusFeatEntry.h"
#include "game/hud/StatusPageRows.h"

// The order here is the order of the rows in the list. The size is fixed at 18, so adding a need
// means changing it here and in the declaration.
const int32 GuiAnimalStatusFeat::kFeatNeeds[18] = {250, 251, 252, 253, 254, 255, 256, 257, 258,
                                                   259, 260, 265, 266, 267, 271, 272, 273, 274};

GuiAnimalStatusFeat* GUIANIMALSTATUSFEAT()
{
    return GuiAnimalStatusFeat::Instance();
}

GuiAnimalStatusFeat::GuiAnimalStatusFeat()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"animalstatus_feat")
{
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
}

GuiAnimalStatusFeat::~GuiAnimalStatusFeat()
{
    if (m_bRegistered)
        UnregisterStatusTimer(kUpdateHandler);
    // This drops the pointers alone; the entries are not deleted here.
    m_entries.clear();
}

bool GuiAnimalStatusFeat::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!(m_pCaption = dynamic_cast<gui::Text*>(Find(u"captionname", gui::Text::TYPE, true, true))))
        return false;
    BringToFront(m_pCaption);
    if (!(m_pFeatName = dynamic_cast<gui::Text*>(Find(u"featname", gui::Text::TYPE, true, true))))
        return false;
    BringToFront(m_pFeatName);
    using Handler = MethodCallback<GuiAnimalStatusFeat>;
    // The two buttons differ in reach: this one ends the whole animal status, the one below closes
    // just this page and leaves the frame open.
    if (!InitButton(this, u"exit", m_pExitButton,
                    NewCallback<Handler>(this, &GuiAnimalStatusFeat::OnExitClicked), gui::evtClicked, true))
        return false;
    m_pExitButton->AddHotKey(27, m_pExitButton);
    if (!InitButton(this, u"exitanimalstatus_feat", m_pCloseButton,
                    NewCallback<Handler>(this, &GuiAnimalStatusFeat::OnCloseClicked), gui::evtClicked, true))
        return false;
    m_pFeatList =
        dynamic_cast<gui::ScrollableContainer*>(Find(u"feats", gui::ScrollableContainer::TYPE, true, true));
    m_pDescriptionArea = dynamic_cast<gui::ScrollableContainer*>(
        Find(u"description", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pFeatList || !m_pDescriptionArea)
        return false;
    if (!InitScrollBar(this, m_pFeatList, u"scrollitem_top", u"scrollitem_bottom", u"scrollitem_back",
                       u"scrollitem_thumb"))
        return false;
    if (!InitGuiGrid(u"featlistentry_", m_pFeatList, this))
        return false;
    // The place is noted here, after the scroll bar and grid are set up, so that OnOpened can put
    // the bar back there.
    KeepScrollBarPlace(m_pFeatList, m_afScrollBarPos);
    if (!InitScrollBar(this, m_pDescriptionArea, u"scrolldescription_top", u"scrolldescription_bottom",
                       u"scrolldescription_back", u"scrolldescription_thumb"))
        return false;
    // Made in code and not looked up in the layout. It gets the scrolling area as its parent,
    // which lets a long description scroll.
    m_pDescription = new gui::Text(m_pDescriptionArea);
    m_pDescriptionArea->BringToFront(m_pDescription);
    m_pDescription->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    m_pDescription->SetAlignment(gui::alignLeft | gui::alignTop | gui::alignFit);
    m_pDescription->OnLayoutChanged();
    return true;
}

void GuiAnimalStatusFeat::Open()
{
    if (!m_bInitialised && (!IsDeferred() || !EnsureLoaded()))
        return;
    if (!m_bInitialised)
        return;
    m_bRegistered = RegisterStatusTimer(this, kUpdateHandler, &GuiAnimalStatusFeat::UpdateValues);
    // This also touches the entries of the previous opening, so it needs m_entries to point to
    // live objects; FillFeatList then replaces them.
    ClearFeatSelection();
    FillFeatList();
    Show();
}

void GuiAnimalStatusFeat::OnOpened()
{
    RestoreScrollBarPlace(m_pFeatList, m_afScrollBarPos);
    gui::Container::OnOpened();
}

void GuiAnimalStatusFeat::Close()
{
    UnregisterStatusTimer(kUpdateHandler);
    m_bRegistered = false;
    if (m_bInitialised)
        Hide();
}

bool GuiAnimalStatusFeat::UpdateValues(const EventData&)
{
    // The timer keeps running while the page is hidden, closing or blocked from input, but the
    // entries are left alone in those states.
    if (!m_bInitialised || !gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled() || !IsVisible() ||
        IsClosed() || IsClosing())
        return false;
    // Only rows that exist are refreshed. A need the animal gains meanwhile gets its row at the
    // next FillFeatList.
    for (GuiAnimalStatusFeatEntry* entry : m_entries)
        entry->UpdateValues();
    return false;
}

void GuiAnimalStatusFeat::FillFeatList()
{
    if (!m_bInitialised)
        return;
    // Cleared before the entries are deleted below, so that no pointer to a deleted entry stays
    // behind, even when the method returns early without an animal.
    m_entries.clear();
    STDvector<gui::Component*> rest;
    // The children are first gathered in a list of their own, because detaching one changes the
    // container being walked. The scroll bars are children too and are left out, since they must
    // survive the refill.
    for (gui::Component* child : m_pFeatList->GetChildren())
        if (child != m_pFeatList->GetVerticalScrollBar() && child != m_pFeatList->GetHorizontalScrollBar())
            rest.push_back(child);
    for (gui::Component* child : rest)
    {
        // Detached from the list before it is deleted, so the list doesn't keep a pointer to it.
        child->SetParent(nullptr, true, false, false, false);
        delete child;
    }
    m_pFeatList->ResetGrid();
    const GameObjectPtr animal = SelectedStatusAnimal();
    if (!animal)
    {
        ErrorAt(u"GuiAnimalStatusFeat", __LINE__)->Debug(u"Can't collect feats from empty animal!");
        return;
    }
    for (const int32 need : kFeatNeeds)
    {
        float value = 0.0f;
        // The lookup serves as a test for whether the animal has the need, and its value isn't
        // used here. An animal with just 265 and 250 gets two rows, 250 first, as in the table.
        if (!FindSatisfaction(*animal, need, value))
            continue;
        auto* entry = new GuiAnimalStatusFeatEntry(nullptr);
        entry->BuildControls();
        m_pFeatList->AddToGrid(entry, false, true);
        // The entry gets the animal's id, not a pointer to it. Id and need are set before
        // SetupEntry, which prepares the entry for them.
        entry->m_uAnimalId = animal->GetId();
        entry->m_iNeed = need;
        entry->SetupEntry();
        m_entries.push_back(entry);
        entry->SetTextColors(m_kTextColor, m_kTextShadowColor);
        entry->HideSelection();
    }
    // Called once after the loop, when all rows are in the grid, not once for each row.
    m_pFeatList->OnContentChanged();
}

void GuiAnimalStatusFeat::SelectFeatEntry(GuiAnimalStatusFeatEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    // Has to come first: it hides the mark on all entries and resets the name and description, so
    // calling it later would wipe out what the next lines set.
    ClearFeatSelection();
    entry->ShowSelection();
    SetDescription(entry->GetDescription());
    m_pFeatName->SetText(entry->GetName(), true);
}

void GuiAnimalStatusFeat::ClearFeatSelection()
{
    if (!m_bInitialised)
        return;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"animalstatus_feat");
    // With nothing chosen, the name field shows the language's "noitem" text and the description
    // is empty.
    m_pFeatName->SetText(language->GetEntry(u"noitem").textual, true);
    SetDescription(WString());
    for (GuiAnimalStatusFeatEntry* entry : m_entries)
        entry->HideSelection();
}

void GuiAnimalStatusFeat::SetDescription(const WString& text)
{
    if (!m_bInitialised)
        return;
    // Scrolled to the top before the text changes and again after the area has taken in its new
    // content, so a new description starts at its first line.
    m_pDescriptionArea->SetScrollPosition(0.0f);
    // Back to the rectangle set in BuildControls, so each text is laid out from the same starting
    // size and not from what the previous one left.
    m_pDescription->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    m_pDescription->SetText(text, true);
    m_pDescriptionArea->OnContentChanged();
    m_pDescriptionArea->SetScrollPosition(0.0f);
}

void GuiAnimalStatusFeat::OnExitClicked()
{
    if (!m_bInitialised)
        return;
    Close();
    // The page closes itself first and then the frame, if there is one; asking Exists avoids
    // reaching for a frame that was never made.
    if (GuiAnimalStatus::Exists())
        GUIANIMALSTATUS()->Close();
}

void GuiAnimalStatusFeat::OnCloseClicked()
{
    if (m_bInitialised)
        Close();
}
