#include "game/quests/ObjectLink.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"

ObjectLink::ObjectLink() : AppObjectCommand(kCmdObjectLink) {}

bool ObjectLink::LoadParameters(XMLFile& reader)
{
    ReadQuestWideText(reader, "interactormarker", m_sInteractorMarker);
    ReadQuestWideText(reader, "interactorname", m_sInteractorName);
    ReadQuestWideText(reader, "interactorfolder", m_sInteractorFolder);
    return true;
}

bool ObjectLink::SaveParameters(XMLFile& writer) const
{
    if (!WriteQuestWideText(writer, "interactormarker", m_sInteractorMarker))
        return QuestCommandFailed(u"ObjectLink", __LINE__, u"Could not save interactor marker");
    if (!WriteQuestWideText(writer, "interactorname", m_sInteractorName))
        return QuestCommandFailed(u"ObjectLink", __LINE__, u"Could not save interactor name");
    if (!WriteQuestWideText(writer, "interactorfolder", m_sInteractorFolder))
        return QuestCommandFailed(u"ObjectLink", __LINE__, u"Could not save interactor folder");
    return true;
}

bool ObjectLink::Execute()
{
    const GameObjectPtr interactor =
        FindInteractor(m_sInteractorFolder, m_sInteractorMarker, m_sInteractorName);
    const uint32 interactorId = interactor ? interactor->GetId() : 0;
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    const STDvector<uint32> ids = FindAddressedIds();
    const std::size_t limit = TargetLimit(ids.size());
    for (std::size_t i = 0; i < limit; ++i)
    {
        links->UnlinkAll(ids[i]);
        if (interactorId == 0)
            continue;
        links->AddLink(interactorId, ids[i]);
        links->AddLink(ids[i], interactorId);
    }
    return true;
}
