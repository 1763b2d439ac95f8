/*
 * Declares the standard variables of a game object from tables of steps and rows, each guarded by
 * a condition on the object's kind flags and on variables it has. AddStandardVariables builds a
 * context, derives the kind bits from the object's set bools and walks the steps in table order; a
 * step runs its special routine first and its rows after it. Conditions are tested when their turn
 * comes, so later steps and rows can build on variables declared earlier. A failed declaration
 * turns the shared result false but does not stop the walk. IsStandardVariable takes the same walk
 * without declaring anything.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/application/input/KeyNames.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/StandardVariableTables.h"

// The helpers live in the tables' namespace, so that no name here meets another source's
// file-local names in the library's unity units.
namespace standardvariables
{
namespace
{
constexpr const char16_t* kVariablesFile = u"AppGameObjectVariables";

// Lives for one walk over the steps. It must be made before anything is added, because presets
// takes its snapshot of the declared keys on construction.
struct VariablesContext
{
    // Has to stay ahead of presets: members are initialised in the order of declaration, and the
    // initialiser of presets reads object.
    GameObject& object;
    Kinds kinds = 0;
    bool result = true;
    // The names the object's data declared before the rows, not yet taken by a row.
    HashKeySet presets = object.GetDeclaredKeys();
};

// Never creates the variable. The pointer leads into the object's table, so callers can change the
// value through it.
template <VariableType V> VariableStorageT<V>* FindVariable(GameObject& object, HashKey key)
{
    auto& table = object.GetTable<V>();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second.m_Value;
}

// Whether the object has a variable of the type under key, for any type.
bool HasTyped(GameObject& object, VariableType type, HashKey key)
{
    // Turns the runtime type into a template argument by comparing it with each type index in
    // turn; only the matching one does a lookup. A type outside the range leaves found false.
    return [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        bool found = false;
        ((type == VariableType(I) ? (found = FindVariable<VariableType(I)>(object, key) != nullptr) : false),
         ...);
        return found;
    }
    (std::make_index_sequence<VAR_TYPE_COUNT>());
}

// The need key of a named need; none while the need tables are not built. Codes without a
// name share one bare key and stand for no need.
HashKey VariablesNeedKey(int32 code)
{
    // The order of the checks matters: the table size and the code's range are settled before the
    // name is read at that index. Code 0 is never a need.
    if (NeedCodes::s_Keys.size() != static_cast<std::size_t>(NeedCodes::kCount) || code <= 0 ||
        code >= NeedCodes::kCount || !NeedCodes::s_Names[static_cast<std::size_t>(code)])
        return HashKey();
    return NeedCodes::s_Keys[static_cast<std::size_t>(code)][NeedCodes::kKeyNeed];
}

bool Passes(VariablesContext& context, const Clause& clause)
{
    switch (clause.test)
    {
    case Test::None:
        return true;
    case Test::Has:
        return HasTyped(context.object, clause.type, clause.key);
    case Test::Lacks:
        return !HasTyped(context.object, clause.type, clause.key);
    // Reads unsigned shorts only; a missing variable counts as not positive, and so does one of
    // another type.
    case Test::Positive:
    {
        const uint16* value = FindVariable<VAR_USHORT>(context.object, clause.key);
        return value && *value > 0;
    }
    case Test::HasNeed:
    {
        const HashKey key = VariablesNeedKey(clause.need);
        // The empty key is ruled out first, so a code without a usable need can never match a
        // variable.
        return key != HashKey() && FindVariable<VAR_FLOAT>(context.object, key);
    }
    }
    return false;
}

// With kinds 0110, a condition of any 0010, all 0100 and none 1000 holds, provided both clauses
// pass. Changing none to 0010 makes it fail. Zero masks ask for nothing.
bool Holds(VariablesContext& context, const Condition& when)
{
    // One matching bit here settles the answer and overrides the other masks as well as both
    // clauses.
    if (when.orAny & context.kinds)
        return true;
    if (when.any && !(context.kinds & when.any))
        return false;
    // Each bit of all must be present and no bit of none may be.
    if ((context.kinds & when.all) != when.all || (context.kinds & when.none))
        return false;
    return Passes(context, when.clause[0]) && Passes(context, when.clause[1]);
}

// Converts the row's literal to the variable's type. The number serves bools, codes and arithmetic
// types, while texts, points and colours come from other fields of the row and ignore it.
template <class T> T LiteralOf(const Row& row, double number)
{
    if constexpr (std::is_same_v<T, bool>)
        return number != 0.0;
    else if constexpr (std::is_same_v<T, AnimCode> || std::is_same_v<T, NeedCode>)
        return static_cast<T>(static_cast<int32>(number));
    else if constexpr (std::is_arithmetic_v<T>)
        return static_cast<T>(number);
    else if constexpr (std::is_same_v<T, String>)
        return row.text ? String(row.text) : String();
    else if constexpr (std::is_same_v<T, NiPoint3>)
        return NiPoint3(row.vector[0], row.vector[1], row.vector[2]);
    else if constexpr (std::is_same_v<T, NiColorA>)
        return NiColorA(row.vector[0], row.vector[1], row.vector[2], row.vector[3]);
    else
        return T(); // wide texts start empty, positions off the mesh
}

// A source given by name wins over one given by key.
HashKey SourceKey(const Row& row)
{
    return row.sourceName ? HashKeyCache::GetKey(row.sourceName) : row.source;
}

// Only long and string lists can serve as a measure; a missing list and a list of another type
// both count as empty.
std::size_t ListSize(GameObject& object, VariableType type, HashKey key)
{
    switch (type)
    {
    case VAR_LONG_VECTOR:
        if (const auto* list = FindVariable<VAR_LONG_VECTOR>(object, key))
            return list->size();
        return 0;
    case VAR_STRING_VECTOR:
        if (const auto* list = FindVariable<VAR_STRING_VECTOR>(object, key))
            return list->size();
        return 0;
    default:
        return 0;
    }
}

// A list that starts with room or elements goes through the declaration that hands out
// the new list; a failed one is left alone.
template <VariableType V>
bool DeclareList(GameObject& object, HashKey key, const char* name, std::size_t capacity, std::size_t count,
                 const typename VariableStorageT<V>::value_type& element)
{
    using T = VariableStorageT<V>;
    // Without room or elements to set up, an empty list is simply passed by value.
    if (capacity == 0 && count == 0)
        return object.AddVariable<T, V>(key, name, T());
    bool added = false;
    T& list = object.AddVariable<T, V>(key, name, &added);
    if (!added)
        return false;
    // Room is reserved for the larger of the two numbers: capacity 16 with count 0 gives an empty
    // list with room for 16, while capacity 2 with count 5 gives five elements.
    list.reserve(std::max(capacity, count));
    list.assign(count, element);
    return true;
}

// For names built at run time, which have no key at hand.
template <VariableType V>
bool DeclareList(GameObject& object, const char* name, std::size_t capacity, std::size_t count,
                 const typename VariableStorageT<V>::value_type& element)
{
    return DeclareList<V>(object, HashKeyCache::GetKey(name), name, capacity, count, element);
}

// Declares one row as type V. The value starts as the row's literal, and the row's source may
// replace it; the result is false only when the declaration itself fails.
template <VariableType V> bool DeclareRow(VariablesContext& context, const Row& row, HashKey key)
{
    using T = VariableStorageT<V>;
    GameObject& object = context.object;
    // The object's own data presets the variable (a model's cast, the player number of the
    // user template): its value stays, as a declaration would leave it, and nothing failed.
    // Only the first group that declares it takes the preset.
    if (context.presets.erase(key) != 0 && FindVariable<V>(object, key))
        return true;
    // Relies on the enumeration placing the list types from VAR_LONG_VECTOR onwards; a scalar type
    // placed after it would be compiled as a list.
    if constexpr (V >= VAR_LONG_VECTOR)
    {
        using E = typename T::value_type;
        // Copies a list of the same type from the source variable. If the object has none, the row
        // falls through to a fresh list built from its own numbers.
        if (row.from == Source::Param)
        {
            if (const T* copy = FindVariable<V>(object, SourceKey(row)))
                return object.AddVariable<T, V>(key, row.name, *copy);
        }
        // One element per entry of the source list: a source with three entries gives three
        // elements, each holding the row's number.
        const std::size_t count =
            row.from == Source::PerEntry ? ListSize(object, row.sourceType, row.source) : row.count;
        return DeclareList<V>(object, key, row.name, row.capacity, count, LiteralOf<E>(row, row.number));
    }
    else
    {
        T value = LiteralOf<T>(row, row.number);
        switch (row.from)
        {
        case Source::Param:
            // The source must have the row's own type; otherwise the literal remains as the
            // default.
            if (const T* found = FindVariable<V>(object, SourceKey(row)))
                value = *found;
            break;
        case Source::First:
            if constexpr (std::is_same_v<T, String>)
            {
                const auto* names = FindVariable<VAR_STRING_VECTOR>(object, row.source);
                // Without a first entry there is nothing to declare: the variable is left out, and
                // this does not count as a failure.
                if (!names || names->empty())
                    return true;
                value = names->front();
            }
            break;
        case Source::Year:
            if constexpr (std::is_arithmetic_v<T>)
                value = static_cast<T>(CALENDARLOGIC()->m_Date.m_uYear);
            break;
        // The row's number applies when the object has the flag and its otherwise number when it
        // does not. Only types that LiteralOf builds from the number can differ here.
        case Source::Flag:
            if (!(context.kinds & Bit(row.flag)))
                value = LiteralOf<T>(row, row.otherwise);
            break;
        default:
            break;
        }
        return object.AddVariable<T, V>(key, row.name, value);
    }
}

// key: the key of row's name.
bool Declare(VariablesContext& context, const Row& row, HashKey key)
{
    // Leads from the type stored in the row to the matching DeclareRow. A type without a line here
    // ends in default and turns the whole result false.
    switch (row.type)
    {
#define SKYROUTE_DECLARE_ROW(V)                                                                              \
    case V:                                                                                                  \
        return DeclareRow<V>(context, row, key);
        SKYROUTE_DECLARE_ROW(VAR_BOOL)
        SKYROUTE_DECLARE_ROW(VAR_SHORT)
        SKYROUTE_DECLARE_ROW(VAR_USHORT)
        SKYROUTE_DECLARE_ROW(VAR_INT)
        SKYROUTE_DECLARE_ROW(VAR_LONG)
        SKYROUTE_DECLARE_ROW(VAR_ULONG)
        SKYROUTE_DECLARE_ROW(VAR_INT64)
        SKYROUTE_DECLARE_ROW(VAR_FLOAT)
        SKYROUTE_DECLARE_ROW(VAR_STRING)
        SKYROUTE_DECLARE_ROW(VAR_WSTRING)
        SKYROUTE_DECLARE_ROW(VAR_POINT3)
        SKYROUTE_DECLARE_ROW(VAR_COLORA)
        SKYROUTE_DECLARE_ROW(VAR_POSITION)
        SKYROUTE_DECLARE_ROW(VAR_ANIMCODE)
        SKYROUTE_DECLARE_ROW(VAR_LONG_VECTOR)
        SKYROUTE_DECLARE_ROW(VAR_ULONG_VECTOR)
        SKYROUTE_DECLARE_ROW(VAR_FLOAT_VECTOR)
        SKYROUTE_DECLARE_ROW(VAR_STRING_VECTOR)
        SKYROUTE_DECLARE_ROW(VAR_WSTRING_VECTOR)
        SKYROUTE_DECLARE_ROW(VAR_BOOL_VECTOR)
        SKYROUTE_DECLARE_ROW(VAR_INT64_VECTOR)
        SKYROUTE_DECLARE_ROW(VAR_INT_VECTOR)
        SKYROUTE_DECLARE_ROW(VAR_NEEDCODE_VECTOR)
#undef SKYROUTE_DECLARE_ROW
    default:
        return false;
    }
}

// The keys of a step's row names, kept: every object made walks the rows, and a kept key is
// compared with its name where a lookup would hash the name.
HashKey* KeptRowKeys(const Step& step)
{
    static std::vector<std::vector<HashKey>> s_keys(kStepCount);
    // The index is the step's position in kSteps, so the argument must be a reference to an
    // element of that array; a copy of a step would give a meaningless index.
    std::vector<HashKey>& keys = s_keys[static_cast<std::size_t>(&step - kSteps)];
    // Blank keys are laid out on the first visit only. Later visits find the size right and keep
    // what GetKeptKey has been given to hold.
    if (keys.size() != step.count)
        keys.assign(step.count, HashKey());
    return keys.data();
}

void DeclareRows(VariablesContext& context, const Step& step)
{
    HashKey* keys = KeptRowKeys(step);
    for (std::size_t i = 0; i < step.count; ++i)
    {
        const Row& row = step.rows[i];
        // The condition is tested just before the row is declared, so a row can depend on the rows
        // above it.
        if (Holds(context, row.when))
            context.result =
                Declare(context, row, HashKeyCache::GetKeptKey(keys[i], row.name)) && context.result;
    }
}

// The declaration stands before the && so that it still runs after an earlier failure; swapping
// the two would skip the remaining variables once one had failed.
template <class T> void Add(VariablesContext& context, const char* name, const T& value)
{
    context.result = context.object.AddVariable<T>(name, value) && context.result;
}

// Fence parts by size, smallest first; unusable parts leave the list with a record.
void DeclareFenceSteps(VariablesContext& context)
{
    GameObject& object = context.object;
    bool added = false;
    STDvector<float>& sizes = object.AddVariable<STDvector<float>>("fencestepsizelist", &added);
    // If the size list could not be added, the part list is left as it was and the object's result
    // becomes false.
    if (!added)
    {
        context.result = false;
        return;
    }
    STDvector<String>& parts = object.GetVariable<STDvector<String>>(FENCEPARTLIST);
    sizes.reserve(parts.size());
    const WString folder = FolderRegistry::GetFolderNarrow("fence");
    // Collects copies of the usable parts, because the part list itself is being read here and is
    // rewritten only afterwards.
    std::vector<std::pair<float, String>> kept;
    for (const String& part : parts)
    {
        const WString name = ToWide(part);
        if (!Config::Exists(name, folder))
        {
            ErrorAt(kVariablesFile, __LINE__)->ConsoleFormat(u"Fence does not exist #/#", folder, name);
            continue;
        }
        Config config(name, folder);
        if (!config.HasValue<NiPoint3>("size"))
        {
            ErrorAt(kVariablesFile, __LINE__)
                ->ConsoleFormat(u"Fence has no size specified #/#", folder, name);
            continue;
        }
        const NiPoint3 size = config.GetValue<NiPoint3>("size", nullptr, NiPoint3(0, 0, 0));
        // Written as a negation so that a NaN is refused too, which would otherwise upset the
        // ordering in the sort below.
        if (!(size.x > 0.0f))
        {
            ErrorAt(kVariablesFile, __LINE__)
                ->ConsoleFormat(u"Invalid dimension specified: #,#,# (at #/#", size.x, size.y, size.z, folder,
                                name);
            continue;
        }
        kept.emplace_back(size.x, part);
    }
    // Parts of equal width keep their order from the data: a of 2, b of 1 and c of 2 become b, a,
    // c with sizes 1, 2, 2.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Both lists are filled in one loop, so an index means the same part in each of them.
    parts.clear();
    for (const auto& [width, part] : kept)
    {
        parts.push_back(part);
        sizes.push_back(width);
    }
}

void DeclareTextures(VariablesContext& context)
{
    GameObject& object = context.object;
    const String* texture = FindVariable<VAR_STRING>(object, DEFAULTTEXTURE);
    STDvector<String>* list = FindVariable<VAR_STRING_VECTOR>(object, TEXTURELIST);
    // An object with a default texture but no list gets a list of that one texture. The pointer
    // list stays null, so the branches below do not declare textureindex a second time.
    if (texture && !list)
    {
        const bool listed = object.AddVariable<STDvector<String>>("texturelist", STDvector<String>{*texture});
        context.result = listed && context.result;
        if (listed)
            Add<int32>(context, "textureindex", -1);
    }
    // A default texture missing from an existing list is appended at its end, which leaves the
    // indices of the other entries unchanged.
    if (texture && list && std::find(list->begin(), list->end(), *texture) == list->end())
        list->push_back(*texture);
    if (list)
        Add<int32>(context, "textureindex", -1);
    if (FindVariable<VAR_STRING_VECTOR>(object, FURTEXTURELIST))
        Add<int32>(context, "furtextureindex", -1);
    // Comes last, when the texture list and its index are in place, and is called for objects
    // without textures too.
    object.SelectDefaultTexture();
}

// The names a need's variables are built from, made once per process.
struct VariablesNeedNames
{
    String name;
    String list;
    String listValue;
    String listPosition;
    String position;
};

// Indexed by need code, with slot 0 left blank. A need named thirst gives listthirst,
// listthirstvalue, listthirstpos and thirstpos.
const std::vector<VariablesNeedNames>& NeedNameTable()
{
    static std::vector<VariablesNeedNames> s_names;
    if (s_names.empty())
    {
        s_names.resize(static_cast<std::size_t>(NeedCodes::kCount));
        for (int32 code = 1; code < NeedCodes::kCount; ++code)
        {
            VariablesNeedNames& names = s_names[static_cast<std::size_t>(code)];
            names.name = NeedCodes::GetName(static_cast<NeedCode>(code));
            names.list = "list" + names.name;
            names.listValue = names.list + "value";
            names.listPosition = names.list + "pos";
            names.position = names.name + "pos";
        }
    }
    return s_names;
}

// Milk is given while DURATIONLACTATION months (of 30 days) exceed the age in years (of 360
// days); both sides in days compare as they would in ticks, the day length being positive.
bool IsLactating(GameObject& object)
{
    const int32* duration = FindVariable<VAR_LONG>(object, DURATIONLACTATION);
    if (!duration)
        return false;
    const int32* age = FindVariable<VAR_LONG>(object, DEFAULTAGE);
    // Eight months against age 0 compare as 240 > 0 and give true; against one year, 240 > 360
    // gives false. A missing age counts as 0, and the 64-bit products cannot overflow.
    return static_cast<int64>(*duration) * 30 > static_cast<int64>(age ? *age : 0) * 360;
}

float NeedStart(int32 code, bool lactating)
{
    // While lactating, the codes in these ranges start at 1, as code 54 does otherwise. For
    // example, code 20 gives 1 for a lactating object and its usual initial satisfaction for any
    // other.
    const bool fed = (code >= 17 && code <= 32) || code == 36 || code == 37 || (code >= 55 && code <= 68);
    if ((lactating && fed) || (!lactating && code == 54))
        return 1.0f;
    return NeedCodes::GetInitialSatisfaction(static_cast<NeedCode>(code));
}

void DeclareTriple(VariablesContext& context, const NeedTriple& triple)
{
    GameObject& object = context.object;
    // The triple is left out when the object already has the id list named by unless; an empty key
    // means that there is no such exception.
    if (triple.unless != HashKey() && FindVariable<VAR_ULONG_VECTOR>(object, triple.unless))
        return;
    const String list(triple.list);
    bool listed = triple.type == VAR_INT_VECTOR
                      ? DeclareList<VAR_INT_VECTOR>(object, list.c_str(), triple.capacity, 0, 0)
                      : DeclareList<VAR_ULONG_VECTOR>(object, list.c_str(), triple.capacity, 0, 0);
    // The value list is declared before listed is consulted, so it is added even when the first
    // list failed.
    listed =
        DeclareList<VAR_FLOAT_VECTOR>(object, (list + "value").c_str(), triple.capacity, 0, 0.0f) && listed;
    context.result = listed && context.result;
    Add<uint32>(context, (list + "pos").c_str(), 0);
}

void DeclareNeeds(VariablesContext& context)
{
    // Before the need tables are built there are no keys to compare, so no need is declared and
    // the result is not affected.
    if (NeedCodes::s_Keys.size() != static_cast<std::size_t>(NeedCodes::kCount))
        return;
    GameObject& object = context.object;
    const std::vector<VariablesNeedNames>& names = NeedNameTable();
    const bool lactating = IsLactating(object);
    // Needs are recorded in this list only if it exists by now; it then receives them in ascending
    // code order. Without it their variables are still declared.
    STDvector<NeedCode>* needs = FindVariable<VAR_NEEDCODE_VECTOR>(object, NEEDLIST);
    const auto& floats = object.GetTable<VAR_FLOAT>();
    for (int32 code = 1; code < NeedCodes::kCount; ++code)
    {
        const HashKey key = VariablesNeedKey(code);
        // The object has a need when its data holds a float under the need's key. That float is
        // only the sign of the need; the current value is declared separately under the need's
        // plain name.
        if (key == HashKey() || floats.find(key) == floats.end())
            continue;
        const VariablesNeedNames& need = names[static_cast<std::size_t>(code)];
        if (needs)
            needs->push_back(static_cast<NeedCode>(code));
        Add<float>(context, need.name.c_str(), NeedStart(code, lactating));
        // List needs get a list of ids, a list of values and a position in them, while other needs
        // get a single world position.
        if (NeedCodes::IsListNeed(static_cast<NeedCode>(code)))
        {
            const bool listed = DeclareList<VAR_ULONG_VECTOR>(object, need.list.c_str(), 16, 0, 0) &&
                                DeclareList<VAR_FLOAT_VECTOR>(object, need.listValue.c_str(), 16, 0, 0.0f);
            context.result = listed && context.result;
            Add<uint32>(context, need.listPosition.c_str(), 0);
        }
        else
        {
            Add<cPosition>(context, need.position.c_str(), cPosition());
        }
        // Several triples may belong to the same need, so the table is searched to its end.
        for (std::size_t i = 0; i < kNeedTripleCount; ++i)
            if (kNeedTriples[i].need == code)
                DeclareTriple(context, kNeedTriples[i]);
        // The matching need code is the only test here; the condition inside the extra's row is
        // not consulted.
        for (std::size_t i = 0; i < kNeedExtraCount; ++i)
            if (kNeedExtras[i].need == code)
                context.result =
                    Declare(context, kNeedExtras[i].row, HashKeyCache::GetKey(kNeedExtras[i].row.name)) &&
                    context.result;
    }
}

void DeclareProduction(VariablesContext& context)
{
    for (std::size_t i = 0; i < kProductCount; ++i)
    {
        const Product& product = kProducts[i];
        const float* amount = FindVariable<VAR_FLOAT>(context.object, product.key);
        if (!amount)
            continue;
        // Copied before the adds, because these put new floats into the very table that amount
        // points into.
        const float size = *amount;
        const String prefix = String("prod") + product.name;
        // An amount of 50 for a product named milk gives prodmilkpermonth 10 and prodmilksize 50,
        // and its fees are counted in feemilktotal from 0.
        Add<float>(context, (prefix + "permonth").c_str(), 0.2f * size);
        Add<float>(context, (prefix + "size").c_str(), size);
        Add<bool>(context, (prefix + "start").c_str(), false);
        Add<bool>(context, (prefix + "pause").c_str(), false);
        Add<int64>(context, (String("fee") + product.name + "total").c_str(), 0);
    }
}

void DeclareInfluence(VariablesContext& context)
{
    const float* largest = FindVariable<VAR_FLOAT>(context.object, MAXINFLUENCERADIUS);
    if (!largest)
        return;
    const float* preset = FindVariable<VAR_FLOAT>(context.object, DEFAULTINFLUENCERADIUS);
    // The start radius never exceeds the maximum: a default of 30 with a maximum of 20 gives 20.
    // Without a default it starts at the maximum.
    Add<float>(context, "influenceradius", std::min(preset ? *preset : *largest, *largest));
    if (FindVariable<VAR_POINT3>(context.object, MAXINFLUENCEOFFSET))
        Add<NiPoint3>(context, "influenceoffset", NiPoint3(0, 0, 0));
}

// The text of the object's name in its folder's texts; a folder without texts does not
// fall back on the texts selected before.
void DeclareDisplayName(VariablesContext& context)
{
    const GameObject& object = context.object;
    WString text;
    if (LanguageImpl::Exists())
    {
        LanguageImpl* language = LANGUAGE();
        // When the folder cannot be selected the text stays empty, and the object's plain name is
        // used below, without the brackets that SetDisplayName adds.
        if (language->SetFolder(object.GetFolder()))
            text = language->FindEntry(object.GetName()).textual;
    }
    Add<WString>(context, "objectname", text.empty() ? object.GetName() : text);
}

void DeclareMouseKey(VariablesContext& context)
{
    const String* keyName = FindVariable<VAR_STRING>(context.object, HashKeyCache::GetKey("mousekeyname"));
    if (!keyName)
        return;
    WString name = ToWide(*keyName);
    const int32 code = GetKeyCode(name);
    // An unknown key name is only logged: mousekey is still declared, with code 0, and the result
    // is not turned false.
    if (code == 0)
        ErrorAt(kVariablesFile, __LINE__)
            ->DebugFormat(u"Invalid key (#) defined @ object #", ToWide(*keyName), context.object.GetName());
    Add<int32>(context, "mousekey", code);
}

void RunSpecial(VariablesContext& context, Special special)
{
    switch (special)
    {
    case Special::FenceParts:
        DeclareFenceSteps(context);
        break;
    case Special::Textures:
        DeclareTextures(context);
        break;
    case Special::Needs:
        DeclareNeeds(context);
        break;
    case Special::Production:
        DeclareProduction(context);
        break;
    case Special::Influence:
        DeclareInfluence(context);
        break;
    case Special::DisplayName:
        DeclareDisplayName(context);
        break;
    case Special::MouseKey:
        DeclareMouseKey(context);
        break;
    case Special::None:
        break;
    }
}

// The kind flags' keys in key order, each with its bits (a key listed twice has both).
struct KindOfKey
{
    HashKey key;
    Kinds bits;
};
const std::vector<KindOfKey>& KindsByKey()
{
    static const std::vector<KindOfKey> s_byKey = [] {
        std::vector<KindOfKey> byKey;
        for (uint32 flag = 0; flag < kFlagCount; ++flag)
            byKey.push_back({kFlagKeys[flag], Bit(static_cast<KindFlag>(flag))});
        // Sorting serves two ends: equal keys become neighbours for the merge below, and KindsOf
        // can search by halving.
        std::sort(byKey.begin(), byKey.end(), [](const KindOfKey& a, const KindOfKey& b) { return a.key < b.key; });
        std::vector<KindOfKey> merged;
        // Merging is needed because the search in KindsOf stops at a single entry; a key listed
        // for two flags would otherwise yield only one of its bits.
        for (const KindOfKey& entry : byKey)
            if (!merged.empty() && merged.back().key == entry.key)
                merged.back().bits |= entry.bits;
            else
                merged.push_back(entry);
        return merged;
    }();
    return s_byKey;
}

// The object's few set bools are looked up among the flags, where looking up every flag in
// the object's table cost a search per flag for each object made.
Kinds KindsOf(const GameObject& object)
{
    const std::vector<KindOfKey>& byKey = KindsByKey();
    Kinds kinds = 0;
    for (const auto& [key, variable] : object.GetTable<VAR_BOOL>())
    {
        // A bool that is false counts like one that is missing, so neither sets a kind bit.
        if (!variable.m_Value)
            continue;
        const auto found = std::lower_bound(byKey.begin(), byKey.end(), key,
                                            [](const KindOfKey& entry, HashKey k) { return entry.key < k; });
        // lower_bound returns the first key not below the one sought, so equality must still be
        // checked; bools that are not kind flags end here.
        if (found != byKey.end() && found->key == key)
            kinds |= found->bits;
    }
    return kinds;
}

// The steps whose condition holds for the object, in order, until fn answers true.
template <class Fn>
bool ForEachHeldStep(VariablesContext& context, Fn&& fn)
{
    // Each step's condition is tested only when the walk reaches it, after fn has dealt with the
    // steps before it. Steps are passed by reference into kSteps, which KeptRowKeys depends on.
    for (std::size_t i = 0; i < kStepCount; ++i)
        if (Holds(context, kSteps[i].when) && fn(kSteps[i]))
            return true;
    return false;
}

bool DeclareAll(GameObject& object)
{
    VariablesContext context{object};
    // Taken once before the walk, so bools declared by the steps do not change the object's kind;
    // only clauses see new variables.
    context.kinds = KindsOf(object);
    ForEachHeldStep(context, [&context](const Step& step) {
        // The special routine precedes the rows of its step, so those rows can test or copy what
        // it declared.
        if (step.special != Special::None)
            RunSpecial(context, step.special);
        DeclareRows(context, step);
        // False keeps the walk going, so that all steps that hold are carried out.
        return false;
    });
    return context.result;
}

// Answers from the rows alone, with their conditions tested against the object as it is now. Names
// built by the special routines are found only if a row lists them too.
bool RowDeclares(GameObject& object, HashKey key)
{
    VariablesContext context{object};
    context.kinds = KindsOf(object);
    return ForEachHeldStep(context, [&context, key](const Step& step) {
        // The key is compared before the condition, which spares the clause lookups for rows with
        // other names.
        for (std::size_t r = 0; r < step.count; ++r)
            if (HashKeyCache::GetKey(step.rows[r].name) == key && Holds(context, step.rows[r].when))
                return true;
        return false;
    });
}
} // namespace
} // namespace standardvariables

// A missing object gives false, the same answer as a failed declaration. After a false result the
// object may still have received the variables that did succeed.
bool AppGameObject::AddStandardVariables(GameObject* object)
{
    return object && standardvariables::DeclareAll(*object);
}

// The answer depends on the object, not on the key alone: the same key can be standard for one
// kind and not for another.
bool AppGameObject::IsStandardVariable(GameObject* object, HashKey key)
{
    return object && standardvariables::RowDeclares(*object, key);
}
