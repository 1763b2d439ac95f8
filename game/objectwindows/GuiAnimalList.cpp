#include "game/objectwindows/GuiAnimalList.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/hud/GuiAnimalStatus.h"
#include "game/objectwindows/GuiAnimalListEntry.h"
#include "game/objectwindows/ObjectAction.h"

GuiAnimalList* GUIANIMALLIST()
{
    return GuiAnimalList::Instance();
}

GuiAnimalList::GuiAnimalList() : GuiObjectList(u"animallist")
{
    // It slides in from the right.
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
}

bool GuiAnimalList::AcceptObject(const GameObjectPtr& object, const GameObjectPtr& /*selected*/)
{
    return object && object->GetBoolVariable(ANIMAL) && object->GetBoolVariable(ACTIVE);
}

const GameObjectTable& GuiAnimalList::GetObjects()
{
    // Gathered again only when the object set changed since.
    const uint64 changes = GameObjectManager::GetChangeCount();
    if (changes == m_uAnimalsChangeCount || !GameObjectManager::Exists())
        return m_kAnimals;
    m_uAnimalsChangeCount = changes;
    m_kAnimals.clear();
    STDvector<GameObjectPtr> animals;
    GameObjectManager::GetInstance()->GetFlaggedObjects(animals, ANIMAL);
    for (const GameObjectPtr& animal : animals)
        m_kAnimals.emplace(animal->GetId(), animal);
    return m_kAnimals;
}

GuiObjectListEntry* GuiAnimalList::CreateEntry()
{
    return new GuiAnimalListEntry(this);
}

void GuiAnimalList::OnEntrySelected(GuiObjectListEntry* entry, bool programmatic)
{
    if (m_bInitialised && entry && !programmatic)
        ObjectAction::SelectObject(entry->GetObjectId(), false);
}

void GuiAnimalList::OnEntryDoubleClicked(GuiObjectListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    Close();
    GUIANIMALSTATUS()->Open();
}

uint32 GuiAnimalList::GetSelectedAnimalId() const
{
    return m_pSelectedEntry ? m_pSelectedEntry->GetObjectId() : 0;
}
