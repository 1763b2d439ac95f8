/*
 * Matches a need event against the watched object and need code, and builds the quest label from
 * both. One class plays two parts: a loaded objective waits, and an instance made by the
 * four-argument constructor is the event that Check compares with it. The need code passes through
 * XML by name, so loading and saving both go through NeedCodes.
 */
#include "game/objectives/ObjectSatisfyNeed.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objects/FindVariable.h"

ObjectSatisfyNeed::ObjectSatisfyNeed() : AppObjectObjective(kObjObjectSatisfyNeed, true) {}

ObjectSatisfyNeed::ObjectSatisfyNeed(const WString& name, const WString& folder, const WString& marker, NeedCode need)
    : ObjectSatisfyNeed()
{
    m_sObjectName = name;
    m_sObjectFolder = folder;
    m_sObjectMarker = marker;
    m_NeedCode = need;
}

ObjectSatisfyNeed::~ObjectSatisfyNeed() = default;

bool ObjectSatisfyNeed::Check(const Objective& event)
{
    // An event of another class gives a null pointer and is refused before its fields are read.
    const auto* satisfied = dynamic_cast<const ObjectSatisfyNeed*>(&event);
    if (!satisfied || !IsEventOfWatched(*satisfied) || satisfied->m_NeedCode != m_NeedCode)
        return false;
    m_bFullfilled = true;
    return true;
}

WString ObjectSatisfyNeed::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    WString object = m_sObjectMarker;
    if (m_sObjectMarker.empty())
    {
        language->SetFolder(m_sObjectFolder);
        object = language->GetEntry(m_sObjectName).textual;
    }
    else if (const GameObjectPtr marked = FindFirstMarked(m_sObjectFolder, m_sObjectMarker))
    {
        // A marked object without an OBJECTNAME variable gives an empty name. When no marked
        // object is found at all, this branch is not entered and the marker itself stays as the
        // text.
        const WString* name = FindVariable<WString>(*marked, OBJECTNAME);
        object = name ? *name : WString();
    }
    language->SetFolder(u"need");
    const WString need = language->GetEntry(ToWide(NeedCodes::GetName(m_NeedCode))).textual;
    // The language object keeps one current folder, so every lookup sets its own first; the
    // label's folder comes last, after the lookups that change it.
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, object, need);
}

bool ObjectSatisfyNeed::LoadParameters(XMLFile& reader)
{
    String name;
    if (!reader.Read("objectneed", &name))
        return Fail(u"ObjectSatisfyNeed", __LINE__, u"Could not load object need");
    const auto found = NeedCodes::Find(name);
    // The unknown name itself is not kept, so a later save writes the name of code 0.
    m_NeedCode = found == NeedCodes::s_NameMap.end() ? NeedCode(0) : found->second;
    return true;
}

bool ObjectSatisfyNeed::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("objectneed", writer, NeedCodes::GetName(m_NeedCode)))
        return Fail(u"ObjectSatisfyNeed", __LINE__, u"Could not save Object need");
    return true;
}
