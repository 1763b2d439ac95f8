/*
 * Counts what the current user's avatar holds against m_lNumItems each time the objective is
 * evaluated. OnCreated picks the source of the count from the kind's data, so it has to run before
 * the first evaluation of an actor kind; otherwise the inventory is counted. Events bring no count
 * into the result: Check merely reports whether one concerns the wanted item.
 */
#include "game/objectives/ItemsInInventory.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/Config.h"
#include "base/utils/DataImpl.h"
#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/ObjectivesHost.h"
#include "game/objects/Inventory.h"

ItemsInInventory::ItemsInInventory() : AppObjectObjective(kObjItemsInInventory, true) {}

ItemsInInventory::~ItemsInInventory() = default;

bool ItemsInInventory::IsFulfilled()
{
    ObjectivesHost* host = ObjectivesHost::Get();
    const uint32 avatar = host->GetCurrentUserAvatarId();
    // The flag is assigned afresh, so dropping from 3 to 2 items with 3 wanted makes it false
    // again.
    if (m_bIsActor)
        m_bFullfilled = host->CountUserActors(avatar, m_sObjectName, m_sObjectFolder) >= m_lNumItems;
    else
        // Unsigned, as the count is: a negative number asks for more than any inventory holds.
        m_bFullfilled = Inventory::CountInventoryItems(avatar, m_sObjectName, m_sObjectFolder) >=
                        static_cast<uint32>(m_lNumItems);
    return m_bFullfilled;
}

bool ItemsInInventory::Check(const Objective& event)
{
    const auto* items = dynamic_cast<const ItemsInInventory*>(&event);
    return items && IsEventOfItem(*items);
}

WString ItemsInInventory::GetText() const
{
    // A number of 1 asks for the singular text; 0 or 3 ask for the plural.
    const WString item = GetEntryText(m_sObjectFolder, m_sObjectName, m_lNumItems != 1);
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, m_lNumItems, item);
}

void ItemsInInventory::OnCreated(XMLFile& /*reader*/)
{
    if (!DataImpl::Exists() || !Config::Exists(m_sObjectName, m_sObjectFolder))
        return;
    const Config data(m_sObjectName, m_sObjectFolder);
    // Kinds without the entry keep m_bIsActor as it was, false by default.
    if (const bool* actor = data.FindValue<bool>("actor"))
        m_bIsActor = *actor;
}

bool ItemsInInventory::LoadParameters(XMLFile& reader)
{
    return reader.Read("objectnumber", &m_lNumItems);
}

bool ItemsInInventory::SaveParameters(XMLFile& writer) const
{
    return XML::Write<int32>("objectnumber", writer, m_lNumItems);
}
