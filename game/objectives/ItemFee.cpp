/*
 * Searches the marked shops for an item offered at a minimum fee. IsFulfilled rebuilds the answer
 * from the shops' variables on each call, so it can fall back to false when a fee drops, and no
 * event has to reach Check. A shop describes its offer in two parallel lists, where the fee at an
 * index belongs to the item at the same index.
 */
#include "game/objectives/ItemFee.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/AppObjectObjective.h"

ItemFee::ItemFee() : Objective(kObjItemFee) {}

ItemFee::~ItemFee() = default;

bool ItemFee::IsFulfilled()
{
    m_bFullfilled = false;
    uint32 fee = 0;
    // The shops' entries are compared with the folder in front, so the name sword is searched as
    // item\sword.
    const String entry = "item\\" + c_sName;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    manager->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
    for (const uint32 id : ids)
    {
        GameObjectPtr shop;
        if (!manager->GetObject(id, &shop) || !shop->HasVariable<STDvector<int32>>(PROVIDEITEMFEELIST))
            continue;
        const STDvector<int32>& fees = shop->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST);
        if (shop->HasVariable<STDvector<String>>(PROVIDEITEMLIST))
        {
            // If the item is listed twice, the later priced entry wins: fees 40 and 70 leave 70.
            const STDvector<String>& items = shop->GetVariable<STDvector<String>>(PROVIDEITEMLIST);
            // An item without a fee at its index is not priced.
            for (std::size_t i = 0; i < items.size() && i < fees.size(); ++i)
                if (items[i] == entry)
                    fee = static_cast<uint32>(fees[i]);
        }
        // Equality is enough: with m_ulMinFee 50 a fee of 50 fulfils it. The loop only ever sets
        // the flag, so a cheaper shop after that cannot clear it.
        if (fee >= m_ulMinFee)
            m_bFullfilled = true;
    }
    return m_bFullfilled;
}

bool ItemFee::Check(const Objective& /*event*/)
{
    return false;
}

WString ItemFee::GetText() const
{
    const WString item = AppObjectObjective::GetEntryText(u"item", ToWide(c_sName), false);
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, item, m_ulMinFee);
}

bool ItemFee::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_ulMinFee))
        return AppObjectObjective::Fail(u"ItemFee", __LINE__, u"Could not load value parameter");
    if (!reader.Read("name", &c_sName))
        return AppObjectObjective::Fail(u"ItemFee", __LINE__, u"Could not load c_sName parameter");
    String value;
    if (reader.Read("objectmarker", &value, true))
        m_sObjectMarker = ToWide(value);
    else if (reader.Read("objectname", &value))
        m_sObjectName = ToWide(value);
    else
        return AppObjectObjective::Fail(u"ItemFee", __LINE__, u"Could not load m_sObjectName param");
    if (!reader.Read("objectfolder", &value))
        return AppObjectObjective::Fail(u"ItemFee", __LINE__, u"Could not load object folder");
    m_sObjectFolder = ToWide(value);
    return true;
}
