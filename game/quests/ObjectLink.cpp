/*
 * Cuts the links of the addressed objects and, when there is an interactor, joins each to it by a
 * link in both directions. The interactor is looked up once for the whole run.
 */
#include "game/quests/ObjectLink.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/ObjectLinkManager.h"

ObjectLink::ObjectLink() : InteractorCommand(kCmdObjectLink) {}

bool ObjectLink::LoadParameters(XMLFile& reader)
{
    LoadInteractor(reader);
    return true;
}

bool ObjectLink::SaveParameters(XMLFile& writer) const
{
    return SaveInteractor(writer, u"ObjectLink");
}

bool ObjectLink::Execute()
{
    const GameObjectPtr interactor = FindInteractor();
    const uint32 interactorId = interactor ? interactor->GetId() : 0;
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    const STDvector<uint32> ids = FindAddressedIds();
    const std::size_t limit = TargetLimit(ids.size());
    for (std::size_t i = 0; i < limit; ++i)
    {
        // Unlinking comes first, since afterwards it would remove the new links as well; with no
        // interactor it is all that happens.
        links->UnlinkAll(ids[i]);
        if (interactorId == 0)
            continue;
        links->AddLink(interactorId, ids[i]);
        links->AddLink(ids[i], interactorId);
    }
    return true;
}
