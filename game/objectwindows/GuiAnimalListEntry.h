#pragma once
// One row of the animal list: the animal's icon and name, and its "selecteditem" picture
// while it is the selected row. Its bars and sale value come with the list's own controls.
#include "game/frontend/GuiObjectListEntry.h"

namespace gui
{
class Picture;
}

class GuiAnimalListEntry : public GuiObjectListEntry
{
public:
    explicit GuiAnimalListEntry(GuiObjectList* list);

    bool BuildEntryControls() override;
    void FillValues(const GameObjectPtr& object) override;
    void Select(bool fromClick) override;
    void Deselect() override;

    gui::Picture* m_pSelected = nullptr;
};
