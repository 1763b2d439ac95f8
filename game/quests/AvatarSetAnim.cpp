/*
 * Reads an animation name and an optional partner object from the quest file, then plays the
 * animation on the current user's avatar. Loading only stores strings; the avatar and the
 * interactor are looked up at each execution, so they need not exist when the quest is loaded.
 */
#include "game/quests/AvatarSetAnim.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/actors/ActorController.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

AvatarSetAnim::AvatarSetAnim() : AppObjectCommand(kCmdAvatarSetAnim) {}

bool AvatarSetAnim::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("name", &m_sAnimName))
        return QuestCommandFailed(u"AvatarSetAnim", __LINE__, u"Could not load c_sAnim parameter");
    reader.Read("blend", &m_bBlend, true);
    String text;
    // The buffer is shared by three optional keys, and each is copied only after a successful
    // read, so an absent key leaves its member empty instead of taking the previous key's text.
    if (reader.Read("interactormarker", &text, true))
        m_sInteractorMarker = ToWide(text);
    if (reader.Read("interactorname", &text, true))
        m_sInteractorName = ToWide(text);
    if (reader.Read("interactorfolder", &text, true))
        m_sInteractorFolder = ToWide(text);
    reader.Read("interactornodename", &m_sInteractorNodeName, true);
    return true;
}

bool AvatarSetAnim::Execute()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return false;
    const AnimCode code = AnimCodes::GetCode(m_sAnimName);
    GameObjectPtr interactor;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // The marker wins when both marker and name are given. A search that finds nothing does not
    // stop the command.
    if (!m_sInteractorFolder.empty() && !m_sInteractorMarker.empty())
        objects->FindObjectByMarker(&interactor, m_sInteractorFolder, m_sInteractorMarker);
    else if (!m_sInteractorFolder.empty() && !m_sInteractorName.empty())
        objects->FindObject(&interactor, m_sInteractorFolder, m_sInteractorName);
    // The two calls take interactor and code in opposite order.
    if (m_bBlend)
        ActorController::StartAnimation(avatar, code, interactor, -1, m_sInteractorNodeName);
    else
        ActorController::Interact(avatar, interactor, code, -1, m_sInteractorNodeName);
    return true;
}
