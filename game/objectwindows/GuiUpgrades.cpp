/*
 * Fills a scrolling list with one cloned row per upgrade item of the focused object and carries
 * the switches between the rows, the object's UPGRADEOPENLIST and the items' OPEN. Show collects
 * the item ids first and then builds the rows from them, after copying the list as it stood. A
 * click flips the row, then the window writes the rows' bits into the list. OnOk copies the bits
 * on to the items and drops the claim on the copy; OnCancel and Hide write the copy back while
 * m_uSavedOwner still names its object.
 */
#include "game/objectwindows/GuiUpgrades.h"

#include <algorithm>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AppAI.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/objectwindows/GuiGoods.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"

GuiUpgrades* GUIUPGRADES()
{
    return GuiUpgrades::Instance();
}

namespace
{
// Turns a level into a share of a bar with three steps: level 2 becomes about 0.67, level 3 about
// 1.0. The park level and an item's attractiveness are both scaled by it before they are compared.
constexpr float kUpgradeThird = 0.33333334f;

// Gives a null pointer for id 0, without an object manager, or for an id the manager does not
// find, so callers need only one test.
GameObjectPtr UpgradeObject(uint32 id)
{
    GameObjectPtr object;
    if (id == 0 || !GameObjectManager::Exists() || !GameObjectManager::GetInstance()->GetObject(id, &object))
        return GameObjectPtr();
    return object;
}

// Id 0 means that nothing is focused; UpgradeObject turns it into null. The handlers ask anew each
// time instead of relying on the m_uObjectId of an earlier call.
uint32 FocusedUpgradeOwner()
{
    return CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
}
} // namespace

// --- a row -----------------------------------------------------------------------------------

GuiUpgrades::GuiUpgradesEntry::GuiUpgradesEntry() : gui::Container(nullptr, gui::Container::TYPE) {}

GuiUpgrades::GuiUpgradesEntry::~GuiUpgradesEntry() = default;

// Keeps exactly one of the two buttons visible: the enable button while the row is on, the disable
// button while it is off. It changes the row only; the object's list follows in OnEntryToggled.
void GuiUpgrades::GuiUpgradesEntry::SetSwitchedOn(bool on)
{
    m_bSwitchedOn = on;
    if (m_pEnableButton)
        m_pEnableButton->SetVisible(on);
    if (m_pDisableButton)
        m_pDisableButton->SetVisible(!on);
}

void GuiUpgrades::GuiUpgradesEntry::OnToggle()
{
    // Flips the row unless its item stands above the park level. With the park at level 2 (0.67)
    // an item of attractiveness 3 (1.0) is refused, while one of attractiveness 2 passes, since
    // equality is allowed.
    if (!(GuiGoods::ParkLevel() * kUpgradeThird < m_fAttractivenessThird))
        SetSwitchedOn(!m_bSwitchedOn);
}

// --- the window ------------------------------------------------------------------------------

GuiUpgrades::GuiUpgrades() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"upgrades") {}

GuiUpgrades::~GuiUpgrades()
{
    // The rows are children of the list, which the window's teardown deletes.
    m_Rows.clear();
}

// Finds the layout's controls and stops with false at the first one missing. The row parts found
// here serve as templates: they are hidden, and AddUpgradeEntry clones them and takes their places
// from the layout.
bool GuiUpgrades::BuildControls()
{
    if (m_bInitialised)
        return true;
    using Plain = MethodCallback<GuiUpgrades>;
    if (!InitButton(this, u"cancel", m_pCancelButton, NewCallback<Plain>(this, &GuiUpgrades::OnCancel),
                    gui::evtClicked, true) ||
        !InitButton(this, u"ok", m_pOkButton, NewCallback<Plain>(this, &GuiUpgrades::OnOk), gui::evtClicked, true))
        return false;
    if (!(m_pCaption = FindHudControl<gui::Text>(this, u"captiontext")) ||
        !(m_pContainerBack = FindHudControl<gui::Picture>(this, u"containerback")) ||
        !(m_pDisableTemplate = FindHudControl<gui::Button>(this, u"disable")) ||
        !(m_pEnableTemplate = FindHudControl<gui::Button>(this, u"enable")) ||
        !(m_pTabHeader = FindHudControl<gui::Text>(this, u"tabheader")) ||
        !(m_pCosts = FindHudControl<gui::Text>(this, u"costs")) ||
        !(m_pText1Template = FindHudControl<gui::Text>(this, u"text1")) ||
        !(m_pValue1Template = FindHudControl<gui::Text>(this, u"value1")) ||
        !(m_pAttractivenessTemplate = FindHudControl<gui::Text>(this, u"attractiveness")))
        return false;
    // The bar needs both pictures, the full one by name and the empty one as its second bar, so
    // both are looked up before InitLifeBar is called.
    auto* empty = FindHudControl<gui::Picture>(this, u"attractivenessempty");
    if (!empty || !FindHudControl<gui::Picture>(this, u"attractivenessfull") ||
        !(m_pBarTemplate = InitLifeBar(this, u"attractivenessfull", empty, false)))
        return false;
    m_pCaption->SetVisible(true);
    // The templates stay hidden for good; PlaceInRow makes each clone visible again. The tab
    // header and the costs text are not among them and stay as the layout has them.
    for (gui::Component* part : std::initializer_list<gui::Component*>{
             m_pContainerBack, m_pDisableTemplate, m_pEnableTemplate, m_pText1Template, m_pValue1Template,
             m_pAttractivenessTemplate, m_pBarTemplate})
        part->SetVisible(false);
    if (m_pBarTemplate->GetSecondBar())
        m_pBarTemplate->GetSecondBar()->SetVisible(false);
    if (!(m_pList = FindHudControl<gui::ScrollableContainer>(this, u"upgrades")) ||
        !InitScrollBar(this, m_pList, u"upgradesscroll_bottom", u"upgradesscroll_top", u"upgradesscroll_back",
                       u"upgradesscroll_thumb"))
        return false;
    // One column of rows as large as the row picture, without gaps.
    const float width = static_cast<float>(std::max(m_pList->GetPixelWidth(), 1));
    // The grid takes sizes as fractions of the list: a row picture 40 pixels high in a list of 400
    // gives a row height of 0.1. The lower bound of 1 keeps an empty size from dividing by zero.
    const float height = static_cast<float>(std::max(m_pList->GetPixelHeight(), 1));
    m_pList->m_fGridOriginX = 0.0f;
    m_pList->m_fGridOriginY = 0.0f;
    m_pList->m_fColumnGap = 0.0f;
    m_pList->m_fRowGap = 0.0f;
    m_pList->m_fRowHeight = static_cast<float>(std::max(m_pContainerBack->GetPixelHeight(), 1)) / height;
    m_pList->SetColumns(1);
    m_pList->SetColumnWidth(0, static_cast<float>(std::max(m_pContainerBack->GetPixelWidth(), 1)) / width);
    m_pList->ResetGrid();
    CreateMoveControllers();
    return true;
}

void GuiUpgrades::Show()
{
    if (!m_bInitialised)
        return;
    // The order matters: RefreshUpgradeList walks the m_UpgradeItems that this call fills.
    CollectUpgradeItems();
    RefreshUpgradeList();
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
}

void GuiUpgrades::Hide()
{
    if (!m_bInitialised)
        return;
    // A hide without "ok" (a deselection, a location change) takes the switches back as
    // "cancel" does: else the running cost follows bits the items' OPEN never got.
    RestoreOpenList();
    DeleteRows();
    m_uObjectId = 0;
    GuiAppContainer::Hide();
}

void GuiUpgrades::DeleteRows()
{
    // The rows go to DeleteAfterEvents instead of being deleted on the spot, and m_Rows is emptied
    // at once, so that no later toggle or "ok" reads a row that is on its way out.
    for (GuiUpgradesEntry* row : m_Rows)
        DeleteAfterEvents(row);
    m_Rows.clear();
    if (m_pList)
        m_pList->ResetGrid();
}

void GuiUpgrades::RestoreOpenList()
{
    // The object is found through m_uSavedOwner, not through the focus, which may already be
    // cleared or on another object when the window closes. Clearing the id makes a second call do
    // nothing, so Hide after OnCancel is harmless. If the object or its list is gone, the copy is
    // simply not written.
    const GameObjectPtr owner = UpgradeObject(m_uSavedOwner);
    m_uSavedOwner = 0;
    if (STDvector<bool>* open = owner ? FindVariable<STDvector<bool>>(*owner, UPGRADEOPENLIST) : nullptr)
        *open = m_SavedOpenList;
}

void GuiUpgrades::CollectUpgradeItems()
{
    m_uObjectId = FocusedUpgradeOwner();
    const GameObjectPtr object = UpgradeObject(m_uObjectId);
    if (!object)
        return;
    m_UpgradeItems.clear();
    if (!object->HasVariable<STDvector<uint32>>(INVENTORYLIST))
        return;
    // An inventory object counts as an upgrade when it carries a MAINTENANCE value; ids that no
    // longer resolve are left out. The inventory's order is kept, and the position in
    // m_UpgradeItems is the index used for the bits of UPGRADEOPENLIST.
    for (const uint32 id : Inventory::GetInventoryList(m_uObjectId))
        if (const GameObjectPtr item = UpgradeObject(id); item && item->HasVariable<int32>(MAINTENANCE))
            m_UpgradeItems.push_back(id);
}

// Rebuilds the rows for the focused object and takes a fresh copy of its switches for a later
// cancel. It uses the item ids already collected and does not collect them itself.
void GuiUpgrades::RefreshUpgradeList()
{
    if (!m_bInitialised)
        return;
    DeleteRows();
    m_uObjectId = FocusedUpgradeOwner();
    const GameObjectPtr object = UpgradeObject(m_uObjectId);
    if (!object || !object->HasVariable<STDvector<String>>(UPGRADELIST))
        return;
    m_pList->ResetScroll();
    const STDvector<bool>* open = FindVariable<STDvector<bool>>(*object, UPGRADEOPENLIST);
    // A list saved for another object that was never committed goes back first.
    if (m_uSavedOwner != 0 && m_uSavedOwner != m_uObjectId)
        RestoreOpenList();
    // The copy is taken only after a foreign one has gone back, because this line overwrites it.
    // An object without the list gets an empty copy.
    m_SavedOpenList = open ? *open : STDvector<bool>();
    const STDvector<uint32>* inventory = FindVariable<STDvector<uint32>>(*object, INVENTORYLIST);
    m_SavedInventory = inventory ? *inventory : STDvector<uint32>();
    m_uSavedOwner = m_uObjectId;
    // The bits must match the upgrade names one to one: 4 names with 3 bits leave the list empty
    // of rows, though still refreshed.
    if (!open || object->GetVariable<STDvector<String>>(UPGRADELIST).size() != open->size())
    {
        m_pList->OnContentChanged();
        return;
    }
    const float parkThird = GuiGoods::ParkLevel() * kUpgradeThird;
    LanguageImpl* language = LANGUAGE();
    for (size_t i = 0; i < m_UpgradeItems.size(); ++i)
    {
        const GameObjectPtr item = UpgradeObject(m_UpgradeItems[i]);
        if (!item)
            continue;
        const int32* cost = FindVariable<int32>(*item, MAINTENANCE);
        // A row starts from the item's own OPEN, the committed state, not from the bit in the
        // object's list. A missing value counts as off, as a missing cost or attractiveness counts
        // as 0.
        const bool* on = FindVariable<bool>(*item, OPEN);
        const float* attractiveness = FindVariable<float>(*item, ATTRACTIVENESS);
        const float third = (attractiveness ? *attractiveness : 0.0f) * kUpgradeThird;
        language->SetFolder(u"upgrade");
        // Rows 1, 3, 5 and so on, counted from 0, get the background picture, which stripes the
        // list. The last argument is the rule of OnToggle seen from the other side: an item above
        // the park level gets disabled buttons.
        AddUpgradeEntry(i % 2 == 1, static_cast<int32>(i), language->GetEntry(item->GetName()).textual, third,
                        cost ? *cost : 0, on && *on, !(third > parkThird));
    }
    m_pList->OnContentChanged();
}

// Places a clone in its row as its template lies in the list, so the layout's templates describe
// the row at the top. A template at x 130 with the list at x 100 and a row 300 wide lands at 30 /
// 300 = 0.1. The size is then taken over in pixels. The row must already have its own size.
void GuiUpgrades::PlaceInRow(gui::Component* copy, const gui::Component* source, gui::Container* row) const
{
    row->AddChild(copy, true, true);
    const float rowWidth = static_cast<float>(std::max(row->GetPixelWidth(), 1));
    const float rowHeight = static_cast<float>(std::max(row->GetPixelHeight(), 1));
    copy->SetRelPos(static_cast<float>(source->GetPixelX() - m_pList->GetPixelX()) / rowWidth,
                    static_cast<float>(source->GetPixelY() - m_pList->GetPixelY()) / rowHeight, false);
    copy->SetPixelSize(source->GetPixelWidth(), source->GetPixelHeight(), true);
    copy->SetVisible(true);
}

void GuiUpgrades::AddUpgradeEntry(bool odd, int32 index, const WString& label, float attractivenessThird,
                                  int32 cost, bool on, bool enabled)
{
    auto* row = new GuiUpgradesEntry();
    // The row joins the grid before its parts are made, since PlaceInRow divides by the row's
    // pixel size.
    m_pList->AddToGrid(row, false, false);
    if (odd)
    {
        row->m_pBackground = gui::Picture::Clone(m_pContainerBack);
        row->AddChild(row->m_pBackground, true, true);
        row->m_pBackground->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        row->m_pBackground->SetVisible(true);
    }
    row->m_pNameText = m_pText1Template->Clone();
    PlaceInRow(row->m_pNameText, m_pText1Template, row);
    row->m_pNameText->SetText(label, true);
    row->m_pCostText = m_pValue1Template->Clone();
    PlaceInRow(row->m_pCostText, m_pValue1Template, row);
    row->m_pCostText->SetText(u"+" + ToWide(String(std::to_string(cost).c_str())), true);
    row->m_pAttractivenessBar = m_pBarTemplate->Clone();
    // The bar takes its place and size from the attractiveness text, not from the bar template it
    // is cloned from.
    PlaceInRow(row->m_pAttractivenessBar, m_pAttractivenessTemplate, row);
    // Only the display is limited: attractiveness 4 gives about 1.33 and shows a full bar, while
    // the row keeps 1.33 for the test in OnToggle.
    row->m_pAttractivenessBar->SetValue(std::clamp(attractivenessThird, 0.0f, 1.0f));
    row->m_pAttractivenessBar->UpdateBars();
    row->m_pAttractivenessBar->UpdateTooltip();
    row->BringToFront(row->m_pAttractivenessBar);
    using RowHandler = MethodCallback<GuiUpgradesEntry>;
    using WindowHandler = MethodCallback<GuiUpgrades>;
    for (auto [source, out] : {std::pair{m_pEnableTemplate, &row->m_pEnableButton},
                               std::pair{m_pDisableTemplate, &row->m_pDisableButton}})
    {
        gui::Button* copy = source->Clone();
        PlaceInRow(copy, source, row);
        // The row's handler is added before the window's: OnEntryToggled reads the m_bSwitchedOn
        // that OnToggle has to have flipped by then.
        copy->AddEventCallback(gui::evtClicked, NewCallback<RowHandler>(row, &GuiUpgradesEntry::OnToggle));
        copy->AddEventCallback(gui::evtClicked, NewCallback<WindowHandler>(this, &GuiUpgrades::OnEntryToggled));
        copy->SetEnabled(enabled);
        *out = copy;
    }
    row->m_iIndex = index;
    row->m_iCost = cost;
    row->m_fAttractivenessThird = attractivenessThird;
    // Must follow the loop above, because PlaceInRow has made both buttons visible and this hides
    // the wrong one.
    row->SetSwitchedOn(on);
    row->m_bInitialised = true;
    m_Rows.push_back(row);
}

// Writes the switches of the rows, not just the clicked one, into the focused object's
// UPGRADEOPENLIST. The items' OPEN stays untouched until OnOk.
void GuiUpgrades::OnEntryToggled()
{
    m_uObjectId = FocusedUpgradeOwner();
    const GameObjectPtr object = UpgradeObject(m_uObjectId);
    if (!object || !object->HasVariable<STDvector<String>>(UPGRADELIST))
        return;
    STDvector<bool>* open = FindVariable<STDvector<bool>>(*object, UPGRADEOPENLIST);
    if (!open)
        return;
    // The shortest of the three lists sets the end: 3 items and 3 rows with 2 bits write 2 bits.
    for (size_t i = 0; i < m_UpgradeItems.size() && i < m_Rows.size() && i < open->size(); ++i)
    {
        (*open)[i] = m_Rows[i]->m_bSwitchedOn;
        // A row that is on also shows the row after it; the last row has none.
        if ((*open)[i] && i + 1 < m_Rows.size())
            m_Rows[i + 1]->SetVisible(true);
    }
}

void GuiUpgrades::OnOk()
{
    if (!m_bInitialised)
        return;
    m_uObjectId = FocusedUpgradeOwner();
    const GameObjectPtr object = UpgradeObject(m_uObjectId);
    if (!object || !object->HasVariable<STDvector<String>>(UPGRADELIST))
        return;
    const STDvector<bool>* open = FindVariable<STDvector<bool>>(*object, UPGRADEOPENLIST);
    bool changed = false;
    // Without the list no bit is copied and nothing counts as changed, but the window still
    // closes.
    for (size_t i = 0; open && i < m_UpgradeItems.size() && i < open->size(); ++i)
    {
        const bool bit = (*open)[i];
        if (const GameObjectPtr item = UpgradeObject(m_UpgradeItems[i]))
            if (bool* itemOpen = FindVariable<bool>(*item, OPEN))
                *itemOpen = bit;
        // A bit missing from the saved copy counts as off. Saved {off, on} against {on, on} is a
        // change; switching a row on and off again is none.
        if (bit != (i < m_SavedOpenList.size() && m_SavedOpenList[i]))
            changed = true;
    }
    if (changed)
        AppAI::ClearBlog(object);
    // Committed: the hide that follows keeps the list.
    if (m_uSavedOwner == m_uObjectId)
        m_uSavedOwner = 0;
    Close();
}

void GuiUpgrades::OnCancel()
{
    m_uObjectId = FocusedUpgradeOwner();
    const GameObjectPtr object = UpgradeObject(m_uObjectId);
    if (!object)
        return;
    // Only the switches go back: the inventory is not this window's, and what reached it
    // meanwhile (an attachment, a quest's item) stays.
    // A list saved for no object, or for another, is not this one's.
    if (m_uSavedOwner == m_uObjectId)
        RestoreOpenList();
    Close();
}
