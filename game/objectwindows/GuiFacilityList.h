#pragma once
// The park's facility list: every object with opening hours (OPEN) but items and upgrades,
// with its profit, attractiveness and whether it is closed; sorted by name, profit or
// attractiveness, and narrowed to the selected facility's kind. Its buttons sell the selected
// facility or every one of its name, and open or close them all, after a question.
#include "base/utils/Singleton.h"
#include "game/objectwindows/GuiParkList.h"

class GuiFacilityList : public GuiParkList, public Singleton<GuiFacilityList>
{
public:
    GuiFacilityList();

    bool BuildListControls() override;
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected) override;
    GuiObjectListEntry* CreateEntry() override;
    // The buttons that act on a kind need a row.
    void OnEntriesUpdated() override;

    void OnSell();
    void OnSellAllSelected();
    void OnOpenAllSelected() { SetAllOpen(true); }
    void OnCloseAllSelected() { SetAllOpen(false); }
    // Every object of the selected facility's folder and name that keeps opening hours.
    void SetAllOpen(bool open);

    gui::Button* m_pSellButton = nullptr;
    gui::Button* m_pSellAllButton = nullptr;
    gui::Button* m_pCloseAllButton = nullptr;
    gui::Button* m_pOpenAllButton = nullptr;
    gui::Radiobutton* m_pAlphabeticalToggle = nullptr;
    gui::Radiobutton* m_pProfitToggle = nullptr;
    gui::Radiobutton* m_pAttractivenessToggle = nullptr;

private:
    // The object when it may be sold: present and on a free cell.
    static GameObjectPtr SellableObject(uint32 id);

    STDvector<uint32> m_kindIds;
};

GuiFacilityList* GUIFACILITYLIST();
