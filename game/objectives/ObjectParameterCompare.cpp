/*
 * Counts the objects whose typed variable passes a comparison and reports the objective when
 * enough do. The data type's name picks a row of functions: one parses the target text, the other
 * compares it with the object's variable. Evaluate gathers the candidates, settles the required
 * number and resolves the variable's key, then CountPasses does the comparing, so the key must be
 * set before that call. Both OnUpdate and IsFulfilled go through the virtual Evaluate, which lets
 * the derived class change the rule while keeping the timer and event handling.
 */
#include "game/objectives/ObjectParameterCompare.h"

#include <variant>

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ValueConversion.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

namespace
{
// The target as the variable's type reads it, once per check.
using Target = std::variant<float, uint32, bool, int32, uint16, int16, double, int8, uint8, int64, String>;

// Text is kept as it is for String; the other types are parsed by FromString into the variant's
// matching alternative.
template <class T> Target ReadTarget(const String& text)
{
    if constexpr (std::is_same_v<T, String>)
        return text;
    else
        return FromString<T>(text);
}

// NaN fails every operator on its own; the string operators compare as unsigned bytes.
template <class T> bool CompareParameter(HashKey key, const Target& target, int32 op, const GameObject& object)
{
    const T* value = FindVariable<T>(object, key);
    // An object without such a variable does not pass, whatever the operator.
    if (!value)
        return false;
    // std::get throws if the variant holds another type. It cannot here, because Row takes the
    // reader and the comparer for the same T.
    const T& wanted = std::get<T>(target);
    // The object's value stands on the left: with operator 1, a value of 3 and a target of 5, the
    // test is 3 < 5 and passes. An operator outside 1 to 5 passes nothing.
    switch (op)
    {
    case 1: return *value < wanted;
    case 2: return *value <= wanted;
    case 3: return *value == wanted;
    case 4: return *value >= wanted;
    case 5: return *value > wanted;
    default: return false;
    }
}

// Ties a type's name to the two functions instantiated for it, so that text from the XML can
// choose a template at run time.
struct DataType
{
    String name;
    Target (*read)(const String& text);
    bool (*compare)(HashKey key, const Target& target, int32 op, const GameObject& object);
};

template <class T> DataType Row()
{
    return {TypeName<T>(), &ReadTarget<T>, &CompareParameter<T>};
}

// The data types in the order they are tried; null for a name of none of them.
const DataType* DataTypeOf(const String& datatype)
{
    // Built on the first call and kept for the rest of the program, so the returned row pointers
    // stay valid. A new type needs a row here and an alternative in Target.
    static const DataType kRows[] = {
        Row<float>(), Row<uint32>(), Row<bool>(),  Row<int32>(), Row<uint16>(), Row<int16>(),
        Row<double>(), Row<int8>(),  Row<uint8>(), Row<int64>(), Row<String>(),
    };
    for (const DataType& row : kRows)
        if (row.name == datatype)
            return &row;
    return nullptr;
}

// The entry of a label in a folder, its plural or singular text.
WString EntryText(const WString& folder, const WString& label, bool plural)
{
    LanguageImpl* language = LANGUAGE();
    // Changes the language object's current folder and does not restore it, so a caller must set
    // its own folder afterwards.
    language->SetFolder(folder);
    const LanguageEntry& entry = language->GetEntry(label);
    return plural ? entry.textualplural : entry.textual;
}

WString DisplayName(const GameObject& object)
{
    const WString* name = FindVariable<WString>(object, OBJECTNAME);
    // An object without a display name gives an empty text rather than an error.
    return name ? *name : WString();
}
} // namespace

ObjectParameterCompare::ObjectParameterCompare() : ObjectParameterCompare(kObjObjectParameterCompare) {}

// Lets a derived class pass its own objective code while sharing the rest.
ObjectParameterCompare::ObjectParameterCompare(int32 type) : AppObjectObjective(type, true) {}

ObjectParameterCompare::~ObjectParameterCompare() = default;

bool ObjectParameterCompare::IsFulfilled()
{
    // Without "once" each query evaluates again, so the objective can become unfulfilled when the
    // objects change.
    if (!m_bOnce)
        m_bFullfilled = Evaluate();
    return m_bFullfilled;
}

bool ObjectParameterCompare::Check(const Objective& event)
{
    return AcceptOwnEvent(*this, event);
}

WString ObjectParameterCompare::GetText() const
{
    // A count of 0 means all objects and takes the plural as well; only exactly 1 is singular.
    const bool plural = m_ulNumObjects != 1;
    WString part;
    if (m_sObjectMarker.empty())
        part = EntryText(m_sObjectFolder, m_sObjectName, plural);
    else if (!m_sObjectKind.empty())
        part = EntryText(u"kind", ToWide(m_sObjectKind), plural);
    else
    {
        // The marker is the fallback text while no object carries it. Otherwise the first marked
        // object supplies the wording: its name's folder entry for several objects, its own
        // display name for one.
        part = m_sObjectMarker;
        if (const GameObjectPtr marked = FindFirstMarked(m_sObjectFolder, m_sObjectMarker))
            part = plural ? EntryText(m_sObjectFolder, marked->GetName(), false) : DisplayName(*marked);
    }
    LanguageImpl* language = LANGUAGE();
    // Set only after the part is built, because EntryText leaves the language object on another
    // folder.
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, part, m_ulNumObjects, m_sParamterValue);
}

void ObjectParameterCompare::OnCreated(XMLFile& /*reader*/)
{
    // Takes the tick count as loaded, so OnCreated has to follow LoadParameters.
    m_Timer.Register(this, "ObjectParameterCompare::Update", m_uNumUpdateTicks);
}

bool ObjectParameterCompare::LoadParameters(XMLFile& reader)
{
    reader.Read("objectnumber", &m_ulNumObjects, true);
    reader.Read("once", &m_bOnce, true);
    reader.Read("active", &m_bActive, true);
    if (!reader.Read("hashkey", &m_sParameterHashKeyString))
        return Fail(u"ObjectParameterCompare", __LINE__, u"Could not load object m_sParameterHashKeyString");
    if (!reader.Read("datatype", &m_sParameterDatatype))
        return Fail(u"ObjectParameterCompare", __LINE__, u"Could not load object m_sParameterDatatype");
    if (!reader.Read("value", &m_sParamterValue))
        return Fail(u"ObjectParameterCompare", __LINE__, u"Could not load object m_sParamterValue");
    reader.Read("operator", &m_sCompareOperator, true);
    // The text is kept for saving and the number for comparing. Code 0 means the operator was not
    // recognised, and the load is refused.
    m_eCompareOperator = CompareOperatorFromString(m_sCompareOperator);
    if (m_eCompareOperator == 0)
    {
        ErrorAt(u"ObjectParameterCompare", __LINE__)
            ->DebugFormat(u"Compare operator # is not valid!", ToWide(m_sCompareOperator));
        return false;
    }
    reader.Read("updateticks", &m_uNumUpdateTicks, true);
    reader.Read("objectkind", &m_sObjectKind, true);
    return true;
}

bool ObjectParameterCompare::SaveParameters(XMLFile& writer) const
{
    // The chain stops at the first write that fails, so the entries after it are not written, and
    // one message covers them all.
    if (!XML::Write<uint32>("objectnumber", writer, m_ulNumObjects) || !XML::Write<bool>("once", writer, m_bOnce) ||
        !XML::Write<bool>("active", writer, m_bActive) ||
        !XML::Write<String>("hashkey", writer, m_sParameterHashKeyString) ||
        !XML::Write<String>("datatype", writer, m_sParameterDatatype) ||
        !XML::Write<String>("value", writer, m_sParamterValue) ||
        !XML::Write<String>("operator", writer, m_sCompareOperator) ||
        !XML::Write<uint16>("updateticks", writer, m_uNumUpdateTicks) ||
        !XML::Write<String>("objectkind", writer, m_sObjectKind))
        return Fail(u"ObjectParameterCompare", __LINE__, u"Could not save object parameter");
    return true;
}

bool ObjectParameterCompare::Evaluate()
{
    STDvector<uint32> candidates;
    // Without a kind the watched objects are the candidates; with one, the folder is searched and
    // the watched objects are not consulted.
    if (m_sObjectKind.empty())
        candidates = GetWatchedObjects();
    else
    {
        GameObjectManager* manager = GameObjectManager::GetInstance();
        const auto folder = manager->m_FolderIndex.find(m_sObjectFolder);
        // A folder missing from the index leaves the list empty, which ends as not fulfilled.
        if (folder != manager->m_FolderIndex.end())
            for (const auto& [id, object] : folder->second)
            {
                // Empty slots and objects without a KIND variable are skipped.
                const String* kind = object ? FindVariable<String>(*object, KIND) : nullptr;
                if (kind && *kind == m_sObjectKind)
                    candidates.push_back(id);
            }
    }
    // Zero asks for all candidates: with 4 of them, required is 4. With m_ulNumObjects 5 the next
    // test fails before any object is compared.
    const std::size_t required = m_ulNumObjects != 0 ? m_ulNumObjects : candidates.size();
    if (required > candidates.size())
        return false;
    // A default key means not resolved yet. It is looked up once and reused, so changing the key
    // string later has no effect here.
    if (m_ParameterKey == HashKey())
        m_ParameterKey = HashKeyCache::GetKey(m_sParameterHashKeyString);
    const uint32 passes = CountPasses(candidates);
    // The second test matters when there are no candidates: required is then 0, and 0 >= 0 alone
    // would fulfil the objective.
    return passes >= required && passes > 0;
}

bool ObjectParameterCompare::OnUpdate(const EventData& /*data*/)
{
    if (Evaluate())
        SendOwnEvent(*this);
    return false;
}

uint32 ObjectParameterCompare::CountPasses(const STDvector<uint32>& candidates) const
{
    const DataType* type = DataTypeOf(m_sParameterDatatype);
    // An unknown data type counts no passes, so it keeps the objective unfulfilled without failing
    // the load.
    if (!type)
        return 0;
    // Parsed once before the loop, since the target is the same for each candidate.
    const Target target = type->read(m_sParamterValue);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    uint32 passes = 0;
    for (const uint32 id : candidates)
    {
        GameObjectPtr object;
        if (!manager->GetObject(id, &object))
            continue;
        if (m_bActive && !object->GetBoolVariable(ACTIVE))
            continue;
        // Skipped objects still count in the caller's required number: with 4 candidates, all
        // asked for and one skipped, at most 3 can pass and the objective does not hold.
        if (AppGameObject::IsAIStateTarget18(object))
            continue;
        if (type->compare(m_ParameterKey, target, m_eCompareOperator, *object))
            ++passes;
    }
    return passes;
}

WString ObjectParameterCompare::MarkedDisplayName() const
{
    if (const GameObjectPtr marked = FindFirstMarked(m_sObjectFolder, m_sObjectMarker))
        return DisplayName(*marked);
    return m_sObjectMarker;
}

ObjParamCompareExtended::ObjParamCompareExtended() : ObjectParameterCompare(kObjObjParamCompareExtended) {}

ObjParamCompareExtended::~ObjParamCompareExtended() = default;

WString ObjParamCompareExtended::GetText() const
{
    // Uses the singular entry whatever the count, and unlike the base class passes no number to
    // the text.
    const WString part =
        m_sObjectMarker.empty() ? EntryText(m_sObjectFolder, m_sObjectName, false) : MarkedDisplayName();
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, part, m_sParamterValue);
}

bool ObjParamCompareExtended::LoadParameters(XMLFile& reader)
{
    // A part that did not load (no variable, type or value, or no valid operator) is no
    // objective to watch.
    if (!ObjectParameterCompare::LoadParameters(reader))
        return false;
    // The category is required here, so its default value does not replace a missing entry.
    if (!reader.Read("keycategory", &m_sParameterKeyCategory))
        return Fail(u"ObjParamCompareExtended", __LINE__, u"Could not load object m_sParameterKeyCategory");
    return true;
}

bool ObjParamCompareExtended::SaveParameters(XMLFile& writer) const
{
    // The base entries go first; if they fail, the category is not written and the base has
    // already reported the error.
    if (!ObjectParameterCompare::SaveParameters(writer))
        return false;
    if (!XML::Write<String>("keycategory", writer, m_sParameterKeyCategory))
        return Fail(u"ObjParamCompareExtended", __LINE__, u"Could not save object parameter");
    return true;
}

bool ObjParamCompareExtended::Evaluate()
{
    // Takes only the watched objects; the kind is not used for this rule.
    const STDvector<uint32> candidates = GetWatchedObjects();
    const std::size_t required = m_ulNumObjects != 0 ? m_ulNumObjects : candidates.size();
    // Checked before "once" has a say: asking for 3 with 2 candidates fails even if both would
    // pass.
    if (required > candidates.size())
        return false;
    if (m_sParameterKeyCategory == "hashkey")
    {
        if (m_ParameterKey == HashKey())
            m_ParameterKey = HashKeyCache::GetKey(m_sParameterHashKeyString);
    }
    else if (m_sParameterKeyCategory == "need")
    {
        const auto need = NeedCodes::Find(m_sParameterHashKeyString);
        const NeedCode code = need == NeedCodes::s_NameMap.end() ? NeedCode(0) : need->second;
        // Set anew on each evaluation, unlike the variable's key above. A need name the map lacks
        // uses the key of code 0.
        m_ParameterKey = NeedCodes::GetKey(NeedCodes::kKeySatisfaction, code);
    }
    const uint32 passes = CountPasses(candidates);
    // With 3 required and 1 passing, the first half fails, but m_bOnce makes the second half true;
    // without it the result is false.
    return (passes >= required && passes > 0) || (m_bOnce && passes > 0);
}
