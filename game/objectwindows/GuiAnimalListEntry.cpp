#include "game/objectwindows/GuiAnimalListEntry.h"

#include "base/gui/Picture.h"
#include "base/utils/ErrorLog.h"
#include "game/frontend/GuiGlobals.h"

GuiAnimalListEntry::GuiAnimalListEntry(GuiObjectList* list) : GuiObjectListEntry(u"animallistentry", list) {}

bool GuiAnimalListEntry::BuildEntryControls()
{
    if (!GetGuiComponent<gui::Picture>(u"selecteditem", this, m_pSelected))
        return false;
    m_pSelected->SetVisible(false);
    Deselect();
    return true;
}

void GuiAnimalListEntry::FillValues(const GameObjectPtr& object)
{
    if (!m_bInitialised)
        return;
    if (!object)
        ErrorAt(u"GuiAnimalListEntry", __LINE__)->Debug(u"Can't update empty animal entry!");
}

void GuiAnimalListEntry::Select(bool /*fromClick*/)
{
    if (m_bInitialised && m_pSelected)
        m_pSelected->SetVisible(true);
}

void GuiAnimalListEntry::Deselect()
{
    if (m_bInitialised && m_pSelected)
        m_pSelected->SetVisible(false);
}
