#pragma once
// The list of places a player jumps to in play: one entry per row of the hot-key table with
// its name, letter and a locked or unlocked mark. "goto" or a double click on an entry makes
// the jump through the front end's host (the test environment's location jump, the one the
// letter keys make) and closes the list. The in-game menu bar's "locationlist" pair opens and
// closes it; the list resets that pair when it closes.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class ScrollableContainer;
} // namespace gui
class GuiLocationListEntry;

class GuiLocationList : public GuiAppContainer, public Singleton<GuiLocationList>
{
public:
    // One place of the list: its language name and hot key.
    struct Location
    {
        WString name;
        char16_t hotkey = u'0';
    };

    GuiLocationList();
    ~GuiLocationList() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    // The records of the table's rows that have key, label and state, named in "locationlist".
    static STDvector<Location> BuildLocations();
    // Keeps the entries whose names still stand, appends new ones, deletes the rest, and keeps
    // the selection and the scroll position.
    void UpdateList();
    void Select(const WString& name, bool refresh);
    void OnGoto();
    void OnExit() { Close(); }

    const STDvector<GuiLocationListEntry*>& GetEntries() const { return m_Entries; }
    GuiLocationListEntry* GetSelected() const { return m_pSelected; }

    gui::ScrollableContainer* m_pList = nullptr;
    gui::Button* m_pExitButton = nullptr;
    gui::Button* m_pGotoButton = nullptr;
    int32 m_iEntryWidth = 0;
    int32 m_iEntryHeight = 0;

private:
    void PlaceEntries();

    STDvector<GuiLocationListEntry*> m_Entries;
    GuiLocationListEntry* m_pSelected = nullptr;
};

GuiLocationList* GUILOCATIONLIST();
