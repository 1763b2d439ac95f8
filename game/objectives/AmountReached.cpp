/*
 * Counts matching objects when IsFulfilled is polled and caches the answer in m_bFullfilled
 * between counts. Two flags drive it: m_bCheck leads to a delayed count, m_bRecheck to an
 * immediate one. Count picks its objects by marker if one is set, else by a variable with a name
 * or kind filter, and passes the chosen ones through Qualifies. TargetName makes a similar choice
 * for the quest text, so a new way of selecting objects needs a change in both.
 */
#include "game/objectives/AmountReached.h"

#include <algorithm>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

namespace
{
// Maps a special type to the language folder with the names of its objects; TargetName takes the
// first row that matches.
struct AmountNameRow
{
    const char* specialType;
    const char16_t* folder;
    // The kind follows the folder after a backslash.
    bool withKind;
};

// The folder of an object name's label; without a name the kind's label in "kind" names them.
constexpr AmountNameRow kAmountNames[] = {
    {"visitor", u"visitor", false}, {"plant", u"plant", true},
    {"animal", u"animal", true},    {"service", u"service", true},
    {"animaldevice", u"animaldevice", true}, {"decoration", u"decoration", true},
    {"staff", u"staff", false},     {"gate", u"service", false},
};
} // namespace

AmountReached::AmountReached() : DayChange(kObjAmountReached) {}

bool AmountReached::IsFulfilled()
{
    // While the delay runs, a pending m_bRecheck is left alone and the previous answer is
    // returned; the first poll after the delayed count serves it.
    if (m_bCheck)
    {
        // In 64 bits: a fast speed would overflow the sum; past the delay it only ends the wait.
        m_iElapsedTicks =
            int32(std::min<int64>(int64(m_iElapsedTicks) + AITIME()->GetTimeSpeed(), m_iCheckDelay));
        // From 0, with a delay of 100 and a speed of 30, the ticks go 30, 60, 90, 100, and the
        // fourth poll counts.
        if (m_iElapsedTicks >= m_iCheckDelay)
        {
            Count();
            m_bCheck = false;
        }
        return m_bFullfilled;
    }
    if (m_bRecheck)
    {
        m_bRecheck = false;
        Count();
    }
    return m_bFullfilled;
}

bool AmountReached::Qualifies(const GameObjectPtr& object) const
{
    return (m_bNonActive || object->GetBoolVariable(ACTIVE)) && !AppGameObject::IsAIStateTarget18(object);
}

void AmountReached::Count()
{
    uint32 count = 0;
    if (!m_sObjectMarker.empty())
    {
        // Marked objects are taken whatever their special type, name or kind.
        GameObjectManager* manager = GameObjectManager::GetInstance();
        STDvector<uint32> ids;
        manager->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
        for (const uint32 id : ids)
        {
            GameObjectPtr object;
            if (manager->GetObject(id, &object) && object && Qualifies(object))
                ++count;
        }
    }
    else
    {
        const WString name = ToWide(m_sObjectName);
        for (const GameObjectPtr& object : ObjectsWithVariable(HashKey(m_sSpecialType)))
        {
            const String* kind = FindVariable<String>(*object, KIND);
            // A name overrides the kind; without a name, an object lacking KIND is chosen just for
            // "all".
            const bool chosen = !m_sObjectName.empty() ? object->GetName() == name
                                : m_sObjectKind == "all" ? true
                                                         : kind && *kind == m_sObjectKind;
            if (chosen && Qualifies(object))
                ++count;
        }
    }
    SetProgressText(m_sProgressText, count, m_uTarget);
    // For a target of 5, a count of 5 fulfils it, while with negation 4 does and 5 does not. A
    // later count can clear the flag again.
    m_bFullfilled = m_bNegation ? count < m_uTarget : count >= m_uTarget;
}

WString AmountReached::TargetName() const
{
    if (!m_sObjectMarker.empty())
        return m_sTargetName.empty() ? FirstMarkedObjectName(m_sObjectFolder, m_sObjectMarker) : m_sTargetName;
    if (m_sObjectKind == "all")
        return LabelText(u"global", ToWide(m_sSpecialType));
    const WString kind = ToWide(m_sObjectKind);
    const bool plural = m_uTarget > 1;
    for (const AmountNameRow& row : kAmountNames)
    {
        if (m_sSpecialType != row.specialType)
            continue;
        if (m_sObjectName.empty())
            return LabelText(u"kind", kind, plural);
        // A kind "fern" of the type "plant" is looked up in the folder "plant\fern".
        const WString folder = row.withKind ? WString(row.folder) + u"\\" + kind : WString(row.folder);
        return LabelText(folder, ToWide(m_sObjectName), plural);
    }
    return WString();
}

WString AmountReached::GetText() const
{
    const WString name = TargetName();
    LanguageImpl* language = LANGUAGE();
    // The text is looked up in the folder set last, so this comes after TargetName, whose label
    // lookups may move it.
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, m_uTarget, name);
}

bool AmountReached::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("specialtype", &m_sSpecialType))
        return DateParameterMissing(__LINE__, u"Could not load specialtype parameter");
    if (!reader.Read("objectkind", &m_sObjectKind))
        return DateParameterMissing(__LINE__, u"Could not load target kind parameter");
    if (!reader.Read("value", &m_uTarget))
        return DateParameterMissing(__LINE__, u"Could not load value parameter");
    reader.Read("objectname", &m_sObjectName, true);
    reader.Read("negation", &m_bNegation, true);
    reader.Read("nonactive", &m_bNonActive, true);
    String text;
    if (reader.Read("objectmarker", &text, true))
    {
        m_sObjectMarker = ToWide(text);
        // Once a marker is given, a missing folder fails the load.
        if (!reader.Read("objectfolder", &text))
            return DateParameterMissing(__LINE__, u"Could not load objectfolder parameter");
        m_sObjectFolder = ToWide(text);
        if (const GameObjectPtr first = FirstMarkedObject(m_sObjectFolder, m_sObjectMarker);
            first && first->HasVariable<WString>(OBJECTNAME))
            m_sTargetName = first->GetVariable<WString>(OBJECTNAME);
    }
    return true;
}
