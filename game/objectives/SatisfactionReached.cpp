/*
 * Judges a satisfaction share against a target and builds the text that names what is judged.
 * IsFulfilled works only while the check flag is set: ReadCurrent picks the source, a marked
 * object first, then an overall statistic, then an average over single objects, and stores the
 * share in m_fCurrent. TargetName follows the same precedence, so text and verdict speak of the
 * same objects. LoadParameters decides the path through the marker, the kind and whether a name
 * was given.
 */
#include "game/objectives/SatisfactionReached.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/economy/Statistic.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"
#include "game/objects/FindVariable.h"

namespace
{
// One row for each special type; namedKind and kindKind tell whether the kind becomes a subfolder
// of the folder before them.
struct SatisfactionNameRow
{
    const char* specialType;
    // The folder of the label, the kind appended after a backslash where marked.
    const char16_t* namedFolder;
    bool namedKind;
    const char16_t* kindFolder;
    bool kindKind;
};

// Where the name of the judged objects is found: with an object name, its label in the
// first folder; without, the kind's label in the second.
constexpr SatisfactionNameRow kSatisfactionNames[] = {
    {"plant", u"plant", true, u"kind", false},
    {"animal", u"animal", true, u"kind", false},
    {"service", u"service", false, u"service", true},
    {"animaldevice", u"animaldevice", true, u"animaldevice", true},
    {"decoration", u"decoration", true, u"decoration", true},
    {"staff", u"staff", true, u"staff", true},
};

// With the flag set, folder "plant" and kind "tree" give "plant\tree"; without it, just "plant".
WString KindFolder(const char16_t* folder, bool withKind, const WString& kind)
{
    return withKind ? WString(folder) + u"\\" + kind : WString(folder);
}
} // namespace

SatisfactionReached::SatisfactionReached() : DayChange(kObjSatisfactionReached) {}

bool SatisfactionReached::ReadCurrent()
{
    const HashKey key(m_sSpecialType);
    if (!m_sObjectMarker.empty())
    {
        // A missing object or one without the variable is judged as 0, so with negation it fulfils
        // any positive target.
        m_fCurrent = 0.0f;
        if (const GameObjectPtr object = FirstMarkedObject(m_sObjectFolder, m_sObjectMarker))
            if (const float* satisfaction = FindVariable<float>(*object, SATISFACTION))
                m_fCurrent = *satisfaction;
        return true;
    }
    if (m_sObjectKind == "all")
    {
        // The overall values know no names, so a given object name cannot be combined with kind
        // "all".
        if (m_bObjectNameGiven)
            return false;
        const Statistic* statistic = STATISTIC();
        if (key == ANIMAL)
            m_fCurrent = statistic->m_fAnimalSatisfaction;
        else if (key == VISITOR)
            m_fCurrent = statistic->m_fVisitorSatisfaction;
        else if (key == PLANT)
            m_fCurrent = statistic->m_fPlantSatisfaction;
        else
            return false;
        return true;
    }
    float sum = 0.0f;
    int32 count = 0;
    for (const GameObjectPtr& object : ObjectsWithVariable(key))
    {
        const String* kind = FindVariable<String>(*object, KIND);
        // A given name decides alone and the kind is ignored; otherwise the object must have a
        // kind equal to the wanted one.
        const bool chosen = m_bObjectNameGiven ? object->GetName() == m_sObjectName : kind && *kind == m_sObjectKind;
        if (!chosen || !IsTakingPart(object))
            continue;
        // Counted before the value is looked up, so an object without a satisfaction weighs in as
        // 0: 0.9, 0.6 and one without average 0.5.
        ++count;
        if (const float* satisfaction = FindVariable<float>(*object, SATISFACTION))
            sum += *satisfaction;
    }
    // No chosen object gives 0 rather than a division by zero, and is still judged.
    m_fCurrent = count ? sum / float(count) : 0.0f;
    return true;
}

bool SatisfactionReached::IsFulfilled()
{
    if (!m_bCheck || !ReadCurrent())
        return m_bFullfilled;
    // The text drops the fraction of a percent, while the verdict uses the full value: 0.756 shows
    // 75 and still misses a target of 0.76.
    SetProgressPercent(m_sProgressText, TruncateToInt32(double(m_fCurrent) * 100.0));
    // An unordered comparison (NaN) fulfils neither way.
    m_bFullfilled = m_bNegation ? m_fCurrent < m_fTarget : m_fCurrent >= m_fTarget;
    // Cleared only after a verdict; later polls return the stored result until the flag is set
    // again.
    m_bCheck = false;
    return m_bFullfilled;
}

WString SatisfactionReached::TargetName() const
{
    if (!m_sObjectMarker.empty())
        return FirstMarkedObjectName(m_sObjectFolder, m_sObjectMarker);
    if (m_sObjectKind == "all")
        return LabelText(u"global", ToWide(m_sSpecialType));
    const WString kind = ToWide(m_sObjectKind);
    if (m_sSpecialType == "visitor")
        return LabelText(u"visitor", kind, true);
    // The first row with this special type decides both folder and entry; a type without a row
    // falls through to an empty name.
    for (const SatisfactionNameRow& row : kSatisfactionNames)
        if (m_sSpecialType == row.specialType)
            return m_bObjectNameGiven ? LabelText(KindFolder(row.namedFolder, row.namedKind, kind), m_sObjectName, true)
                                      : LabelText(KindFolder(row.kindFolder, row.kindKind, kind), kind, true);
    return WString();
}

WString SatisfactionReached::GetText() const
{
    const WString name = TargetName();
    LanguageImpl* language = LANGUAGE();
    // Set after TargetName has run, so that its label lookups cannot leave another folder selected
    // for this text.
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, name, TruncateToInt32(double(m_fTarget) * 100.0));
}

bool SatisfactionReached::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_fTarget))
        return DateParameterMissing(__LINE__, u"Could not load c_sValue parameter");
    if (!reader.Read("specialtype", &m_sSpecialType))
        return DateParameterMissing(__LINE__, u"Could not load c_sSpecialTypeTag parameter");
    reader.Read("objectkind", &m_sObjectKind, true);
    String text;
    // The flag records that a name was present at all, so that an empty name still selects by
    // name.
    if (reader.Read("objectname", &text, true))
    {
        m_sObjectName = ToWide(text);
        m_bObjectNameGiven = true;
    }
    reader.Read("negation", &m_bNegation, true);
    if (reader.Read("objectmarker", &text, true))
    {
        m_sObjectMarker = ToWide(text);
        // A marker is looked up together with its folder, so the folder becomes mandatory once a
        // marker is given.
        if (!reader.Read("objectfolder", &text))
            return DateParameterMissing(__LINE__, u"Could not load objectfolder");
        m_sObjectFolder = ToWide(text);
    }
    return true;
}

void SatisfactionReached::ShowTarget()
{
    if (m_sObjectMarker.empty())
        return;
    // Only a marked object gives the camera a single place to go; averages and statistics have
    // none.
    if (const GameObjectPtr object = FirstMarkedObject(m_sObjectFolder, m_sObjectMarker);
        object && object->GetBoolVariable(ACTIVE))
        DIRECTCAMERACONTROLLER()->JumpToObject(object->GetId());
}
