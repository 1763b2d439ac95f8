/*
 * Reads a need and its target level from XML, and turns the need's name into the key of its
 * satisfaction variable.
 */
#include "game/objectives/NeedSatisfaction.h"

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/CalendarObjectiveTools.h"

// The extras array is kept by pointer, not copied, so it must outlive the objective.
NeedSatisfaction::NeedSatisfaction(int32 subType, const ExtraNeed* extras, std::size_t extraCount)
    : DayChange(subType), m_pExtras(extras), m_uExtraCount(extraCount)
{
}

bool NeedSatisfaction::LoadNeed(XMLFile& reader, const char16_t* needMissing, const char16_t* valueMissing)
{
    if (!reader.Read("need", &m_sNeed))
        return DateParameterMissing(__LINE__, needMissing);
    if (!reader.Read("value", &m_fTarget))
        return DateParameterMissing(__LINE__, valueMissing);
    return true;
}

HashKey NeedSatisfaction::SatisfactionKey() const
{
    const auto found = NeedCodes::Find(m_sNeed);
    const NeedCode code = found == NeedCodes::s_NameMap.end() ? NeedCode(0) : found->second;
    // A name the map lacks has code 0; only then are the extra names tried. One found in neither
    // ends with the key of code 0.
    if (code == NeedCode(0))
        for (std::size_t i = 0; i < m_uExtraCount; ++i)
            if (m_sNeed == m_pExtras[i].name)
                return HashKey(String(m_pExtras[i].variable));
    return NeedCodes::GetKey(NeedCodes::kKeySatisfaction, code);
}

WString NeedSatisfaction::NeedName() const
{
    return LabelText(u"need", ToWide(m_sNeed));
}
