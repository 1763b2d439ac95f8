/*
 * Starts one animation on a set of objects. CollectTargets picks the ids by the first rule that
 * applies: the focused object, then those of a kind, then the addressed ones. Execute walks them,
 * skips those whose checked flag is false, and either blends the animation in or starts an
 * interaction, with the interactor as target. The flag's key is resolved on the first run that
 * checks it and kept in m_HashKey for later runs.
 */
#include "game/quests/ObjectSetAnim.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/XMLFile.h"
#include "game/actors/ActorController.h"
#include "game/quests/QuestCommandTags.h"

ObjectSetAnim::ObjectSetAnim() : InteractorCommand(kCmdObjectSetAnim) {}

bool ObjectSetAnim::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("name", &m_sAnimName))
        return QuestCommandFailed(u"ObjectSetAnim", __LINE__, u"Could not load c_sAnim parameter");
    reader.Read("blend", &m_bBlend, true);
    reader.Read("objectkind", &m_sObjectKind, true);
    reader.Read("checkhashkey", &m_bCheckHashKey, true);
    // "checkhashkey" has to be read before this, as it decides whether a missing "hashkey" is an
    // error.
    if (!reader.Read("hashkey", &m_sParameterHashKeyString, !m_bCheckHashKey) && m_bCheckHashKey)
        return QuestCommandFailed(u"ObjectSetAnim", __LINE__,
                                  u"Could not load Object m_sParameterHashKeyString");
    LoadInteractor(reader);
    reader.Read("interactornodename", &m_sInteractorNodeName, true);
    return true;
}

// Every key it loads, so that a saved quest loads its command again ("name" is required).
bool ObjectSetAnim::SaveParameters(XMLFile& writer) const
{
    // Empty and false values are left out, but with the check on even an empty "hashkey" is
    // written, since loading then requires that key. The chain stops at the first write that
    // fails.
    const bool saved = XML::Write<String>("name", writer, m_sAnimName) &&
                       (!m_bBlend || XML::Write<bool>("blend", writer, true)) &&
                       (m_sObjectKind.empty() || XML::Write<String>("objectkind", writer, m_sObjectKind)) &&
                       (!m_bCheckHashKey || XML::Write<bool>("checkhashkey", writer, true)) &&
                       ((m_sParameterHashKeyString.empty() && !m_bCheckHashKey) ||
                        XML::Write<String>("hashkey", writer, m_sParameterHashKeyString)) &&
                       (m_sInteractorNodeName.empty() ||
                        XML::Write<String>("interactornodename", writer, m_sInteractorNodeName));
    if (!saved)
        return QuestCommandFailed(u"ObjectSetAnim", __LINE__, u"Could not save animation parameters");
    return SaveInteractor(writer, u"ObjectSetAnim");
}

bool ObjectSetAnim::CollectTargets(STDvector<uint32>& ids) const
{
    // Without a folder the focus is used even if a kind, marker or name is set; with a folder, one
    // of those three is needed to avoid it.
    const bool useFocus = m_sObjectFolder.empty() ||
                          (m_sObjectKind.empty() && m_sObjectMarker.empty() && m_sObjectName.empty());
    if (useFocus)
    {
        const uint32 focus = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
        if (focus != 0)
            ids.push_back(focus);
        return focus != 0;
    }
    if (!m_sObjectKind.empty())
    {
        // A kind with no objects is no failure: the list is empty and Execute returns true with
        // nothing animated.
        ids = FindIdsOfKind(m_sObjectKind);
        return true;
    }
    ids = FindAddressedIds();
    return !ids.empty();
}

bool ObjectSetAnim::Execute()
{
    const GameObjectPtr interactor = FindInteractor();
    const uint32 interactorId = interactor ? interactor->GetId() : 0;
    STDvector<uint32> ids;
    if (!CollectTargets(ids))
        return false;
    if (m_bCheckHashKey && m_HashKey == HashKey())
        m_HashKey = HashKeyCache::GetKey(m_sParameterHashKeyString);

    GameObjectManager* objects = GameObjectManager::GetInstance();
    const AnimCode code = AnimCodes::GetCode(m_sAnimName);
    for (const uint32 id : ids)
    {
        GameObjectPtr object;
        // Ends the run at the first id without an object; animations already started for earlier
        // ids are not taken back.
        if (!objects->GetObject(id, &object))
            return false;
        if (m_bCheckHashKey && !object->GetBoolVariable(m_HashKey))
            continue;
        GameObjectPtr target;
        objects->GetObject(interactorId, &target);
        // The two calls take the target and the code in opposite order.
        if (m_bBlend)
            ActorController::StartAnimation(object, code, target, -1, m_sInteractorNodeName);
        else
            ActorController::Interact(object, target, code, -1, m_sInteractorNodeName);
    }
    return true;
}
