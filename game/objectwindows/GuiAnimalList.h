#pragma once
// The park's animal list: the active animals as rows with their satisfaction, attractiveness
// and sale value, sorted by name, status, value or attractiveness and filtered by sex, the
// young or the selected animal's kind. Its buttons rename the selected animal and sell it,
// or every listed animal of its kind, on the market after a question; a double click opens
// the animal status frame on it, whose pages show the selected row's animal.
#include "base/utils/Singleton.h"
#include "game/objectwindows/GuiParkList.h"

class GuiAnimalList : public GuiParkList, public Singleton<GuiAnimalList>
{
public:
    enum Filter : int32
    {
        kMales = 0,
        kFemales = 1,
        kYoung = 2,
        kSelectedKind = 3,
        kAllAnimals = 4,
    };

    GuiAnimalList();

    bool BuildListControls() override;
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected) override;
    GuiObjectListEntry* CreateEntry() override;
    void Show() override;
    // The list closes and the animal status frame opens on the row's animal.
    void OnEntryDoubleClicked(GuiObjectListEntry* entry) override;

    void OnFilterChanged();
    void OnRename();
    void OnSell();
    void OnSellAllSelected();

    // The object id of the selected row; with the list closed by a double click, the row's
    // animal the status frame opened on (closing drops the selection); 0 without either.
    uint32 GetSelectedAnimalId() const;

    int32 m_iFilter = kAllAnimals;
    uint32 m_uActivatedAnimalId = 0;
    gui::Button* m_pRenameButton = nullptr;
    gui::Button* m_pSellButton = nullptr;
    gui::Button* m_pSellAllButton = nullptr;
    gui::Radiobutton* m_pMaleToggle = nullptr;
    gui::Radiobutton* m_pFemaleToggle = nullptr;
    gui::Radiobutton* m_pBabyToggle = nullptr;
    gui::Radiobutton* m_pSelectedToggle = nullptr;
    gui::Radiobutton* m_pAlphabeticalToggle = nullptr;
    gui::Radiobutton* m_pStatusToggle = nullptr;
    gui::Radiobutton* m_pValueToggle = nullptr;
    gui::Radiobutton* m_pAttractivenessToggle = nullptr;
};

GuiAnimalList* GUIANIMALLIST();
