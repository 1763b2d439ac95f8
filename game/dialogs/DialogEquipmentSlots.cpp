/*
 * Small lookups for the equipment entries, covering slot names, the airplane currently chosen in
 * the dialog and equipment texts.
 */
#include "game/dialogs/DialogEquipmentSlots.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"

bool IsConsumableSlot(const String& slot)
{
    return slot == "stuffedanimal" || slot == "fodder" || slot == "pillow" || slot == "soap";
}

GameObjectPtr ChosenAirplane()
{
    GameObjectPtr airplane;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    const uint32 id = GUIMULTIPLECHOICEDIALOG()->m_uShownObjectId;
    // The tests run left to right, so the airplane flag is read only from an object that was
    // really found.
    if (objects && id != 0 && objects->GetObject(id, &airplane) && airplane && airplane->GetBoolVariable(AIRPLANE))
        return airplane;
    return nullptr;
}

WString EquipmentText(const WString& name)
{
    LanguageImpl* language = LANGUAGE();
    // The shared language object stays on this folder afterwards; a caller that needs another must
    // set it again.
    language->SetFolder(u"equipment");
    return language->GetEntry(name).textual;
}
