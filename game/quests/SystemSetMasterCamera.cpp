/*
 * Makes a marked object the master camera and starts the quest that goes with it. The marker
 * serves twice: it finds the object, and it is the entry name of the quest in the "camera" folder.
 * Execute changes nothing until the object has passed its checks.
 */
#include "game/quests/SystemSetMasterCamera.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

SystemSetMasterCamera::SystemSetMasterCamera() : Command(kCmdSystemSetMasterCamera) {}

bool SystemSetMasterCamera::LoadParameters(XMLFile& reader)
{
    String text;
    if (!reader.Read("objectmarker", &text, true))
        return QuestCommandFailed(u"SystemSetMasterCamera", __LINE__, u"Could not load objectmarker parameter");
    m_sObjectMarker = ToWide(text);
    if (!reader.Read("objectfolder", &text, true))
        return QuestCommandFailed(u"SystemSetMasterCamera", __LINE__, u"Could not load objectfolder parameter");
    m_sObjectFolder = ToWide(text);
    return true;
}

bool SystemSetMasterCamera::Execute()
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    objects->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
    GameObjectPtr camera;
    // The order matters: the list must hold an id before the first is taken, the object must exist
    // before it is asked, and the flag must be present before it is read. Further objects with the
    // same marker are not tried when the first one fails.
    if (ids.empty() || !objects->GetObject(ids.front(), &camera) || !camera || !camera->HasVariable<bool>(CAMERA) ||
        !camera->GetVariable<bool>(CAMERA))
        return false;
    CAMERASYSTEM()->SetMaster(camera->GetId());
    USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"camera"), DataEntryName(m_sObjectMarker));
    return true;
}
