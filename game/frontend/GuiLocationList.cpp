/*
 * Lists the usable rows of the hotkey table in a scrollable grid and jumps to the selected one.
 * Show runs UpdateList before the window appears; it matches old entries to locations by name,
 * places them with PlaceEntries and restores scroll position and selection. m_Entries holds the
 * entries between updates and m_pSelected points to one of them, so it is cleared before entries
 * are reused or deleted.
 */
#include "game/frontend/GuiLocationList.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/frontend/GuiLocationListEntry.h"
#include "game/frontend/LocationHotkeys.h"
#include "game/users/UserManager.h"

GuiLocationList* GUILOCATIONLIST()
{
    return GuiLocationList::Instance();
}

GuiLocationList::GuiLocationList()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"locationlist")
{
}

GuiLocationList::~GuiLocationList()
{
    for (GuiLocationListEntry* entry : m_Entries)
        delete entry;
}

bool GuiLocationList::BuildControls()
{
    if (m_bInitialised)
        return true;
    m_pList =
        static_cast<gui::ScrollableContainer*>(Find(u"list", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pList)
        return false;
    BringToFront(m_pList);
    m_pList->m_bRelativeSizeRules = false;
    if (!InitScrollBar(this, m_pList, u"scroll_top", u"scroll_bottom", u"scroll_back", u"scroll_thumb"))
        return false;
    // The entry size from the first placeholder, before the grid's measuring deletes them.
    auto* first = static_cast<gui::Picture*>(Find(u"listentry_0_0", gui::Picture::TYPE, false, false));
    // A layout may have a placeholder "listentry" instead of the numbered one. With neither there
    // is no entry size and the build fails.
    if (!first)
        first = static_cast<gui::Picture*>(Find(u"listentry", gui::Picture::TYPE, true, true));
    if (!first)
        return false;
    m_iEntryWidth = first->GetPixelWidth();
    m_iEntryHeight = first->GetPixelHeight();
    if (!InitGuiGrid(u"listentry_", m_pList, this))
        return false;
    BringToFront(m_pList);
    using Click = MethodCallback<GuiLocationList>;
    if (!InitButton(this, u"exit", m_pExitButton, NewCallback<Click>(this, &GuiLocationList::OnExit),
                    gui::evtClicked, true))
        return false;
    return InitButton(this, u"goto", m_pGotoButton, NewCallback<Click>(this, &GuiLocationList::OnGoto),
                      gui::evtClicked, true);
}

void GuiLocationList::Show()
{
    if (!m_bInitialised)
        return;
    UpdateList();
    GuiAppContainer::Show();
}

void GuiLocationList::Hide()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Hide();
    // The window can also close through its own buttons, so the bar's pair is set back here and
    // not only in the bar's click handler.
    if (GuiIngameFrontMenu::Exists() && GUIINGAMEFRONTMENU()->m_bInitialised)
    {
        GuiIngameFrontMenu* bar = GUIINGAMEFRONTMENU();
        if (bar->m_pLocationsButton)
            bar->m_pLocationsButton->SetVisible(true);
        if (bar->m_pLocationsSelectedButton)
            bar->m_pLocationsSelectedButton->SetVisible(false);
    }
}

STDvector<GuiLocationList::Location> GuiLocationList::BuildLocations()
{
    STDvector<Location> locations;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"locationlist");
    for (int32 row = 0; row < kLocationHotkeyCount - 1; ++row)
    {
        const LocationHotkey& hotkey = kLocationHotkeys[row];
        // A row without a key, a label or a state gives no entry. The stored name is the
        // language's text, not the label, so after a change of language UpdateList may find no
        // match for the old entries.
        if (hotkey.key == 0 || !*hotkey.label || !*hotkey.state)
            continue;
        locations.push_back({language->GetEntry(hotkey.label).textual, hotkey.key});
    }
    return locations;
}

void GuiLocationList::UpdateList()
{
    if (!m_bInitialised || !m_pList)
        return;
    // A copy, since the entry behind it may get another name or be deleted below.
    const WString selected = m_pSelected ? m_pSelected->m_sName : WString();
    m_pSelected = nullptr;
    const gui::ScrollBar* bar = m_pList->GetVerticalScrollBar();
    const float scroll = bar ? bar->GetPosition() : 0.0f;

    STDvector<Location> locations = BuildLocations();
    STDvector<bool> used(locations.size(), false);
    STDvector<GuiLocationListEntry*> kept;
    STDvector<GuiLocationListEntry*> spare;
    for (GuiLocationListEntry* entry : m_Entries)
    {
        size_t index = 0;
        // Takes the first unclaimed location of the same name, so two equal names keep two
        // entries. With entries A, B, C and locations A, C, D, the entries A and C are kept, while
        // B becomes a spare and is reused for D.
        while (index < locations.size() && (used[index] || locations[index].name != entry->m_sName))
            ++index;
        if (index < locations.size())
        {
            used[index] = true;
            entry->m_cHotkey = locations[index].hotkey;
            entry->Refresh();
            kept.push_back(entry);
            continue;
        }
        // A spare leaves its parent now, because it may be deleted below and must not remain among
        // the parent's children.
        if (gui::Container* parent = entry->GetParent())
            parent->RemoveChild(entry);
        entry->SetParent(nullptr, false, false, false, false);
        spare.push_back(entry);
    }
    size_t nextSpare = 0;
    for (size_t i = 0; i < locations.size(); ++i)
    {
        if (used[i])
            continue;
        GuiLocationListEntry* entry =
            nextSpare < spare.size() ? spare[nextSpare++] : new GuiLocationListEntry(this);
        // A reused entry is already loaded and keeps its controls and colours; only its name and
        // key change.
        if (!entry->m_bInitialised)
        {
            entry->LoadGuiLayer(false);
            entry->SetTextColors(m_kTextColor, m_kTextShadowColor);
        }
        entry->m_sName = locations[i].name;
        entry->m_cHotkey = locations[i].hotkey;
        entry->Refresh();
        kept.push_back(entry);
    }
    for (size_t i = nextSpare; i < spare.size(); ++i)
        delete spare[i];
    // Until this swap m_Entries still lists the spares just deleted, so nothing may read it
    // earlier.
    m_Entries.swap(kept);
    PlaceEntries();
    m_pList->OnContentChanged();
    m_pList->SetScrollPosition(std::clamp(scroll, 0.0f, 1.0f));
    // With refresh true, Select would run UpdateList a second time while the window is still
    // closed. A name that is no longer listed leaves nothing selected.
    if (!selected.empty())
        Select(selected, false);
}

void GuiLocationList::PlaceEntries()
{
    m_pList->DeleteChildren();
    m_pList->ResetGrid();
    for (GuiLocationListEntry* entry : m_Entries)
    {
        m_pList->AddToGrid(entry, false, true);
        // The entry's parts keep their pixel places while it takes the cell's size.
        for (gui::Component* child : entry->GetChildren())
            child->m_bRelativePosRules = false;
        entry->SetPixelSize(m_iEntryWidth, m_iEntryHeight, true);
        for (gui::Component* child : entry->GetChildren())
            child->m_bRelativePosRules = true;
    }
}

// An empty name only clears the selection. With refresh, the list of a closed window is updated
// first, so the name is sought among current entries.
void GuiLocationList::Select(const WString& name, bool refresh)
{
    if (!m_bInitialised)
        return;
    if (m_pSelected && m_pSelected->m_pSelected)
        m_pSelected->m_pSelected->SetVisible(false);
    // Cleared before UpdateList, which would otherwise restore the old selection.
    m_pSelected = nullptr;
    if (name.empty())
        return;
    if (refresh && !IsOpening() && !IsOpen())
        UpdateList();
    for (GuiLocationListEntry* entry : m_Entries)
    {
        const bool chosen = entry->m_sName == name;
        if (chosen)
        {
            m_pSelected = entry;
            if (refresh)
                entry->Refresh();
        }
        if (entry->m_pSelected)
            entry->m_pSelected->SetVisible(chosen);
    }
}

void GuiLocationList::OnGoto()
{
    if (!m_bInitialised)
        return;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    // The avatar can forbid jumps; the window then stays open with its selection.
    if (avatar && avatar->GetBoolVariable(NOLOCATIONJUMP))
        return;
    if (!m_pSelected || m_pSelected->m_sName.empty())
        return;
    // The key is passed as a string of one character. A jump that fails leaves the window open for
    // another choice.
    if (FrontendHost::Get()->JumpToLocation(WString(1, m_pSelected->m_cHotkey)))
        Close();
}
