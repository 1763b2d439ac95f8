/*
 * Resolves the command's marker and folder to an object at execution time, moves the camera there
 * and sets or clears the chase. The follow flag is the only parameter this class reads and writes
 * itself.
 */
#include "game/quests/CameraChase.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/quests/QuestCommandTags.h"

CameraChase::CameraChase() : AppObjectCommand(kCmdCameraChase) {}

bool CameraChase::LoadParameters(XMLFile& reader)
{
    reader.Read("follow", &m_bFollow, true);
    return true;
}

bool CameraChase::SaveParameters(XMLFile& writer) const
{
    // Without it a saved quest's camera would stop following.
    if (m_bFollow && !XML::Write<bool>("follow", writer, true))
        return QuestCommandFailed(u"CameraChase", __LINE__, u"Could not save follow flag");
    return true;
}

bool CameraChase::Execute()
{
    if (m_sObjectMarker.empty() || m_sObjectFolder.empty())
        return false;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    objects->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
    GameObjectPtr object;
    // The order matters: front() needs a filled list, and the object may be used only once
    // GetObject has delivered it. A target that is missing or inactive counts as done, not as a
    // failure.
    if (ids.empty() || !objects->GetObject(ids.front(), &object) || !object->GetBoolVariable(ACTIVE))
        return true;
    DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
    camera->JumpToObject(object->GetId());
    // The jump happens either way; without follow, interactor 0 and chase mode off also end a
    // chase begun by an earlier command.
    camera->SetInteractor(m_bFollow ? object->GetId() : 0);
    camera->SetChaseMode(m_bFollow);
    return true;
}
