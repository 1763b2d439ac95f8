#pragma once
// The park's animal list, so far what the animal status pages ask of it: the active animals as
// rows, the selected row (whose animal the status pages show) and the double click that opens
// the animal status frame on it. Its toggles, filters and sales come with its own controls.
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiObjectList.h"

class GuiAnimalList : public GuiObjectList, public Singleton<GuiAnimalList>
{
public:
    GuiAnimalList();

    bool BuildListControls() override { return true; }
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected) override;
    // The objects registered as animals.
    const GameObjectTable& GetObjects() override;
    GuiObjectListEntry* CreateEntry() override;
    // A click selects the animal in the world too.
    void OnEntrySelected(GuiObjectListEntry* entry, bool programmatic) override;
    // The list closes and the animal status frame opens on the row's animal.
    void OnEntryDoubleClicked(GuiObjectListEntry* entry) override;

    // The object id of the selected row; 0 without one.
    uint32 GetSelectedAnimalId() const;

private:
    GameObjectTable m_kAnimals;
    uint64 m_uAnimalsChangeCount = ~uint64(0);
};

GuiAnimalList* GUIANIMALLIST();
