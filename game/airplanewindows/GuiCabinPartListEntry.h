#pragma once
// One row of the cabin part list: the part's icon, its name, its price for the whole airplane
// (the part's price times the list's multiplier) and its attractiveness, with a mark for the
// part fitted now and one for the list's selection. A press goes to the list. The row is made,
// loaded and deleted by its list.
#include "game/airplanewindows/CabinPartData.h"
#include "game/airplanewindows/GuiPartListEntry.h"

class GuiCabinPartList;

class GuiCabinPartListEntry : public GuiPartListEntry
{
public:
    explicit GuiCabinPartListEntry(GuiCabinPartList* list);
    ~GuiCabinPartListEntry() override;

    bool BuildControls() override;
    // Texts and icon from the record; nothing until built.
    void UpdateValues();
    void UpdateIcon();
    void OnPressed() override;
    void SetAttached(bool attached);
    void HideSelected();

    CabinPartData m_kPart;
    GuiCabinPartList* m_pList = nullptr;
    gui::Text* m_pDeposit = nullptr;
    gui::Text* m_pAttractiveness = nullptr;
};
