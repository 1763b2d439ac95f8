#pragma once
// What the park's four lists (animals, facilities, plants, visitors) share: the front menu's
// toggle that opens them and their place in its exclusive group, the objects of one flag,
// the sort toggles with their comparators, the action buttons' questions and the disposal
// setting that bars every sale. Each list adds its own controls, filters and actions.
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/Callback.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiObjectList.h"

#include <vector>

class GuiFrontMenu;
namespace gui
{
class Button;
class Component;
class Radiobutton;
class RadiobuttonGroup;
} // namespace gui

class GuiParkList : public GuiObjectList
{
public:
    using FrontMenuToggle = gui::Radiobutton* GuiFrontMenu::*;

    // flag: the key the list's objects carry; toggle: the front menu's toggle for the list.
    GuiParkList(const WString& layoutName, HashKey flag, FrontMenuToggle toggle);
    ~GuiParkList() override;

    void Show() override;
    void Hide() override;
    void Clear() override;
    const GameObjectTable& GetObjects() override;

    // The row's buttons come on, and a click selects its object in the world too.
    void OnEntrySelected(GuiObjectListEntry* entry, bool programmatic) override;
    void OnEntryDeselected(GuiObjectListEntry* entry) override;
    // The facility and plant lists' one kind toggle.
    void OnKindFilterChanged();

    // A click on one of the sort toggles (the animal, plant and visitor lists): on sorts
    // ascending, off the same key descending; another sender leaves the rows unsorted.
    void OnSortToggle(gui::Component* sender);

    gui::RadiobuttonGroup* GetSortGroup() const { return m_pSortGroup; }
    gui::RadiobuttonGroup* GetFilterGroup() const { return m_pFilterGroup; }

protected:
    struct SortToggle
    {
        gui::Radiobutton* toggle;
        Comparator comparator;
    };

    // "<name>_off" / "<name>_on" in the sort group, sorting by comparator; false when missing.
    bool AddSortToggle(const char16_t* name, Comparator comparator, gui::Radiobutton*& out, bool withSender);
    // The animal and plant lists' four: name, satisfaction, sale value, attractiveness.
    bool AddLivingSortToggles(gui::Radiobutton*& alphabetical, gui::Radiobutton*& status, gui::Radiobutton*& value,
                              gui::Radiobutton*& attractiveness);
    // The sex filters of the animal and visitor lists: 0 the males (SEX 1), else the females.
    static bool MatchesSex(const GameObject& object, int32 filter);
    // The start of every list: sorted by name, then one of the front menu's exclusive windows.
    void FinishBuild(gui::Radiobutton* alphabetical, bool withSender);
    // The facility list's sort: the first toggle on picks the order, in the flag's direction.
    void SortByFirstCheckedToggle();
    virtual void OnSortToggleWithoutSender() { SortByFirstCheckedToggle(); }

    // A Yes/No question of the "messagebox" texts; true on Yes.
    static bool AskYesNo(const char16_t* caption, const char16_t* text);
    // True when the location bars disposal, after the box that says so.
    static bool RefuseDisposal();
    // The selected row's object; null without a row or when it is gone.
    GameObjectPtr GetSelectedObject() const;
    // The selection goes without telling anyone: its object is gone.
    void DropSelection() { m_pSelectedEntry = nullptr; }
    // Every listed row whose object's KIND is kind, sold on the market or destroyed with its
    // booking; the ids are gathered first, as each sale changes the rows.
    void SellListedOfKind(const String& kind, bool onMarket);
    // Enables or disables the buttons.
    static void EnableButtons(std::initializer_list<gui::Button*> buttons, bool enabled);
    // "<name>_off" / "<name>_on" in the filter group, each calling handler; false at the first
    // missing one.
    template <class List>
    bool AddFilterToggles(std::initializer_list<std::pair<const char16_t*, gui::Radiobutton**>> toggles,
                          void (List::*handler)());
    // Made on first use.
    gui::RadiobuttonGroup* MakeFilterGroup();
    // The rows again when the filter changed.
    void ApplyFilter(int32& current, int32 filter);
    // The facility and plant lists: with the kind toggle on, a selected object and both kinds
    // known, the same kind (active or not); else whether it is active.
    bool AcceptKindOrActive(const GameObject& object, const GameObjectPtr& selected) const;
    // The sell-all of the animal and plant lists: the selected object alone without a KIND,
    // else every listed row of its kind, after the question.
    void SellAllOfSelectedKind(const char16_t* caption, const char16_t* text, bool onMarket);

    gui::RadiobuttonGroup* m_pSortGroup = nullptr;
    gui::RadiobuttonGroup* m_pFilterGroup = nullptr;
    std::vector<SortToggle> m_sortToggles;
    // What a selected row enables.
    std::vector<gui::Button*> m_selectionButtons;

public:
    // 1: every active object; 0: those of the selected object's kind.
    int32 m_iKindFilterOff = 1;
    gui::Radiobutton* m_pKindToggle = nullptr;

private:
    HashKey m_kFlag;
    FrontMenuToggle m_pFrontMenuToggle;
    GameObjectTable m_kObjects;
    uint64 m_uObjectsChangeCount = ~uint64(0);
    std::vector<uint32> m_sellIds;
};

template <class List>
bool GuiParkList::AddFilterToggles(std::initializer_list<std::pair<const char16_t*, gui::Radiobutton**>> toggles,
                                   void (List::*handler)())
{
    gui::RadiobuttonGroup* group = MakeFilterGroup();
    for (const auto& [name, out] : toggles)
    {
        const WString base(name);
        *out = InitToggleButton(this, base + u"_off", base + u"_on", group,
                                NewCallback<MethodCallback<List>>(static_cast<List*>(this), handler));
        if (!*out)
            return false;
    }
    return true;
}

// Whether both objects have a KIND; same tells whether the two texts are equal.
bool BothHaveKind(const GameObject& a, const GameObject& b, bool& same);
