/*
 * Carries two flags from the quest file to the shared camera controller, where they stay set after
 * the command has run.
 */
#include "game/quests/CameraLock.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/quests/QuestCommandTags.h"

CameraLock::CameraLock() : Command(kCmdCameraLock) {}

bool CameraLock::LoadParameters(XMLFile& reader)
{
    reader.Read("lockmove", &m_bLockMove, true);
    reader.Read("lockzoom", &m_bLockZoom, true);
    return true;
}

bool CameraLock::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<bool>("lockmove", writer, m_bLockMove) || !XML::Write<bool>("lockzoom", writer, m_bLockZoom))
        return QuestCommandFailed(u"CameraLock", __LINE__, u"Could not save lock parameters");
    return true;
}

bool CameraLock::Execute()
{
    DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
    // Both locks are written each time, so a command naming only "lockmove" also frees the zoom,
    // and one with neither key frees both.
    camera->SetLockMove(m_bLockMove);
    camera->SetLockZoom(m_bLockZoom);
    return true;
}
