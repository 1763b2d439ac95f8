/*
 * Sets one variable of the chosen objects from text, as a single value or as a vector. Execute
 * finds the ids, resolves the key and checks the text against the data type once, then for each
 * object writes the value and runs the follow-up that three keys have: the radar map for a
 * highlight, a translation for a name, a report for a disease. ValueParses and WriteValue choose
 * the type through the same VisitSetParameterType, so the text is checked as the type it is
 * written as. The follow-ups run even when the value was refused, and Execute returns true in
 * every case.
 */
#include "game/quests/ObjectSetParameter.h"

#include <algorithm>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectVariableText.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Balance.h"
#include "game/hud/GuiRadarMap.h"
#include "game/quests/ObjectCommandTypes.h"
#include "game/quests/QuestCommandTags.h"

namespace
{
// The twelve types a value is set as, in the order they are tested.
template <class Visit> bool VisitSetParameterType(const String& name, Visit&& visit)
{
    // The first name that matches decides. A name outside the list visits nothing and yields
    // false, which neither caller looks at.
    return VisitObjectValueType<float, uint32, bool, int32, uint16, int16, double, int8, uint8, int64, String,
                                WString>(name, visit);
}
} // namespace

ObjectSetParameter::ObjectSetParameter() : ObjectVariableCommand(kCmdObjectSetParameter) {}

bool ObjectSetParameter::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("hashkey", &m_sParameterHashKeyString))
        return QuestCommandFailed(u"ObjectSetParameter", __LINE__, u"Could not load Object m_sParameterHashKeyString");
    if (!reader.Read("datatype", &m_sParameterDatatype))
        return QuestCommandFailed(u"ObjectSetParameter", __LINE__, u"Could not load Object m_sParameterDatatype");
    bool isVector = false;
    // This must be known before the value is read, because it decides whether "value" is a list or
    // one text. A missing key gives false.
    m_bIsVector = reader.Read("isvector", &isVector, true) && isVector;
    const bool valueRead = m_bIsVector ? ReadQuestStringList(reader, "value", m_vParameterValueList)
                                       : reader.Read("value", &m_sParamterValue);
    if (!valueRead)
        return QuestCommandFailed(u"ObjectSetParameter", __LINE__,
                                  u"Could not load Object m_sParamterValue or m_vParameterValueList");
    reader.Read("objectkind", &m_sObjectKind, true);
    return true;
}

bool ObjectSetParameter::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("hashkey", writer, m_sParameterHashKeyString))
        return QuestCommandFailed(u"ObjectSetParameter", __LINE__, u"Could not save Object m_sParameterHashKeyString");
    if (!XML::Write<String>("datatype", writer, m_sParameterDatatype))
        return QuestCommandFailed(u"ObjectSetParameter", __LINE__, u"Could not save Object m_sParameterDatatype");
    if (m_bIsVector && !WriteQuestStringList(writer, "value", m_vParameterValueList))
        return QuestCommandFailed(u"ObjectSetParameter", __LINE__, u"Could not save Object m_vParameterValueList");
    if (!m_bIsVector && !XML::Write<String>("value", writer, m_sParamterValue))
        return QuestCommandFailed(u"ObjectSetParameter", __LINE__, u"Could not save Object m_sParamterValue");
    if (!XML::Write<bool>("isvector", writer, m_bIsVector))
        return QuestCommandFailed(u"ObjectSetParameter", __LINE__, u"Could not save Object m_sParamterValue");
    return true;
}

STDvector<uint32> ObjectSetParameter::FindTargetIds() const
{
    // A kind takes precedence: the addressed ids are not looked up then.
    return m_sObjectKind.empty() ? FindAddressedIds() : FindIdsOfKind(m_sObjectKind);
}

bool ObjectSetParameter::ValueParses() const
{
    // Stays true for an unknown data type; WriteValue then finds no type either, so nothing is set
    // and no refusal is recorded. In a vector one bad text refuses the whole list: "1" and "x" as
    // int32 give false, while an empty list passes.
    bool parses = true;
    VisitSetParameterType(m_sParameterDatatype, [&]<class T>(ObjectValueType<T>) {
        if (!m_bIsVector)
            parses = ValueTextParses<T>(m_sParamterValue);
        else
            parses = std::all_of(m_vParameterValueList.begin(), m_vParameterValueList.end(),
                                 [](const String& text) { return ValueTextParses<T>(text); });
    });
    return parses;
}

void ObjectSetParameter::WriteValue(const GameObjectPtr& object) const
{
    VisitSetParameterType(m_sParameterDatatype, [&]<class T>(ObjectValueType<T>) {
        if (m_bIsVector)
            SetVectorVariableFromStrings<T>(m_HashKey, m_vParameterValueList, object);
        else
            SetVariableFromString<T>(m_HashKey, m_sParamterValue, object);
    });
}

void ObjectSetParameter::TranslateObjectName(const GameObjectPtr& object)
{
    LanguageImpl* language = LANGUAGE();
    // The folder must be selected before the lookup, and it stays selected in the shared language
    // object afterwards.
    language->SetFolder(u"objectname");
    const LanguageEntry& entry = language->FindEntry(ToWide(m_sParamterValue));
    if (entry.textual.empty())
        return;
    // The command keeps the translation: later objects, runs and saves see it.
    m_sParamterValue = ToNarrow(entry.textual);
    // Written as WString whatever the data type says, over what WriteValue has set. Without a
    // translation this is not reached and the object keeps the untranslated text.
    SetVariableFromString<WString>(OBJECTNAME, m_sParamterValue, object);
}

bool ObjectSetParameter::Execute()
{
    const STDvector<uint32> ids = FindTargetIds();
    // No number means all ids here. A number may exceed the list, hence both bounds in the loop: 5
    // with 2 ids stops after 2. The limit is 0, and recorded, only when no number is given and
    // nothing was found.
    const std::size_t limit = m_ulObjectNumber > 0 ? m_ulObjectNumber : ids.size();
    if (limit == 0)
        ErrorAt(u"ObjectSetParameter", __LINE__)
            ->ConsoleFormat(u"ObjectSetParameter::Execute - 0 objects found for command with settings folder='#', "
                            u"name='#' hashkey='#' with #",
                            m_sObjectFolder, m_sObjectName, ToWide(m_sParameterHashKeyString),
                            WString(m_bIsVector ? u"vector data" : u"no vector data"));
    // Needed before the loop, where the key is compared as well as written to.
    ResolveHashKey();

    // A text that is no number of the type would give the variable a made-up value.
    const bool writable = ValueParses();
    if (!writable && !ids.empty())
        ErrorAt(u"ObjectSetParameter", __LINE__)
            ->ConsoleFormat(u"ObjectSetParameter: value of hashkey '#' is no #, nothing set",
                            ToWide(m_sParameterHashKeyString), ToWide(m_sParameterDatatype));

    GameObjectManager* objects = GameObjectManager::GetInstance();
    for (std::size_t i = 0; i < ids.size() && i < limit; ++i)
    {
        GameObjectPtr object;
        if (!objects->GetObject(ids[i], &object))
            continue;
        if (writable)
            WriteValue(object);
        // Comes after WriteValue, so that the map is told when the object already holds the new
        // value.
        if (m_HashKey == QUESTHIGHLIGHT)
            if (GuiRadarMap::Exists())
                GUIRADARMAP()->OnQuestHighlightChanged(object);
        if (m_HashKey == OBJECTNAME)
            TranslateObjectName(object);
        if (m_HashKey == DISEASE)
            ReportDisease(object);
    }
    return true;
}
