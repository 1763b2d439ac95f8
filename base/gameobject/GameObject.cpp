/*
 * Builds, fills, copies and destroys game objects and answers the queries that a controller may
 * take over. Construction normalises the name and folder, then Init fills the variable tables from
 * data if asked, lets the installed host declare the rest, and ends in InitGraphic. InitGraphic
 * picks one variant by morph state and writes that variant's array entries into the single
 * variables and distance members, so it can be run again whenever its inputs change. The variable
 * tables and the set of declared keys are shared state that must stay in step. The influence and
 * position queries look up a controller first and fall back to the object's own variables.
 */
#include "base/gameobject/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/gameobject/GameObjectController.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectCounters.h"
#include "base/gameobject/ObjectVariableXML.h"
#include "base/gameobject/ValueConversion.h"
#include "base/gameobject/VariableRemovals.h"
#include "base/utils/BadAllocation.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileIndex.h"
#include "base/utils/IniFile.h"
#include "base/utils/MTRand.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/PathInterpolator.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiObject.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/PathEngineShape.h"

namespace
{
// Takes the pointer by reference so that the member itself ends up null; a handle that was never
// set is skipped.
template <class T> void DestroyHandle(T*& handle)
{
    if (handle)
        handle->destroy();
    handle = nullptr;
}

// Expands to one step per variable kind, in the order of the kinds. The declared keys are rebuilt
// from the variables found, so a key that the source declared and whose variable was since removed
// is not declared in the copy.
template <std::size_t... I>
void CopyTables(GameObject::VariableTables& to, const GameObject::VariableTables& from, HashKeySet& declared,
                std::index_sequence<I...>)
{
    // Every variable of the copy is declared anew: changed flags start clear.
    (
        [&]
        {
            auto& target = std::get<I>(to);
            for (const auto& [key, variable] : std::get<I>(from))
            {
                declared.insert(key);
                target.emplace(key, GameVariable<VariableStorageT<VariableType(I)>>{false, variable.m_Value});
            }
        }(),
        ...);
}

// Each table made anew from its filled twin, as a fill makes it; only empty tables are
// replaced, so no entry leaves a map.
template <std::size_t... I>
void TakeTables(GameObject::VariableTables& to, const GameObject::VariableTables& from, std::index_sequence<I...>)
{
    (
        [&]
        {
            const auto& source = std::get<I>(from);
            if (source.empty())
                return;
            std::get<I>(to) = std::remove_cvref_t<decltype(source)>(source);
        }(),
        ...);
}

// Stops at the first table that holds anything.
template <std::size_t... I>
bool TablesEmpty(const GameObject::VariableTables& tables, std::index_sequence<I...>)
{
    return (std::get<I>(tables).empty() && ...);
}
} // namespace

const FileIndex* GameObject::s_pDataFileIndex = nullptr;

void* GameObject::operator new(std::size_t size)
{
    // A plain operator new may not answer null, since the constructor would then run on it; a
    // failed malloc therefore has to leave through the throw.
    void* block = std::malloc(size);
    if (!block)
        ThrowBadAllocation();
    return block;
}

void GameObject::operator delete(void* block) noexcept
{
    // Must stay the counterpart of the malloc in operator new; changing one allocator without the
    // other would corrupt the heap.
    std::free(block);
}

// The new object starts with a handle count of 0. The first GameObjectPtr made from it raises the
// count to 1, and releasing the last one destroys the object.
GameObject* GameObject::New(const WString& name, const WString& folder, bool fromData)
{
    return new GameObject(name, folder, fromData);
}

GameObject::GameObject(const WString& name, const WString& folder, bool fromData)
    : m_sName(name), m_sFolder(folder), m_pBound(std::make_unique<Bound>())
{
    // Separators are unified before Init because the fill finds the data entry by name and folder:
    // "a/b" is looked up as "a\b". The bound is already allocated here, since InitGraphic ends by
    // updating it.
    std::replace(m_sName.begin(), m_sName.end(), u'/', u'\\');
    std::replace(m_sFolder.begin(), m_sFolder.end(), u'/', u'\\');
    if (!Init(fromData))
        ErrorAt(u"GameObject", 255)
            ->DebugFormat(u"Could not initialize game object # of folder #", m_sName, m_sFolder);
}

// The handles, path, scene node and animation path stay null: the destructor gives them up, so
// sharing them would release them twice. The handle count starts at 0 and the controller name
// stays empty, while the id is the same as the source's.
GameObject::GameObject(const GameObject& other)
    : m_fShowDistance(other.m_fShowDistance), m_fNearDistance(other.m_fNearDistance),
      m_fFarDistance(other.m_fFarDistance), m_fHideDistance(other.m_fHideDistance),
      m_fShadowCullDistance(other.m_fShadowCullDistance), m_uVisibilityMode(other.m_uVisibilityMode),
      m_sName(other.m_sName), m_sFolder(other.m_sFolder), m_uId(other.m_uId),
      m_pBound(other.m_pBound ? std::make_unique<Bound>(*other.m_pBound) : std::make_unique<Bound>())
{
    CopyTables(m_Tables, other.m_Tables, m_DeclaredKeys, std::make_index_sequence<VAR_TYPE_COUNT>());
}

// Meant for a blank object: a filled table here would be replaced wherever the source table holds
// something. Unlike the copy constructor, this copies whole maps rather than building each
// variable with a cleared changed flag.
void GameObject::TakeFill(const VariableTables& tables, const HashKeySet& declared)
{
    TakeTables(m_Tables, tables, std::make_index_sequence<VAR_TYPE_COUNT>());
    m_DeclaredKeys = HashKeySet(declared);
    // Comes after the assignment because it reports the keys the object now has.
    AvatarSet::NoteWrites(m_DeclaredKeys);
}

bool GameObject::IsBlank() const
{
    // Both tests are needed: a key stays declared after its variable is removed, so empty tables
    // alone do not prove that nothing was declared.
    return m_DeclaredKeys.empty() && TablesEmpty(m_Tables, std::make_index_sequence<VAR_TYPE_COUNT>());
}

GameObject::~GameObject()
{
    // Pointers kept to this object's variables must not be used again.
    VariableRemovals::Note();
    m_pBound.reset();
    DestroyHandle(m_pCollisionContext);
    DestroyHandle(m_pAgent);
    DestroyHandle(m_pOwnShape);
    DestroyHandle(m_pPath);
    // These two are counted rather than owned outright, so the setters drop this object's count
    // and others may keep them alive.
    SetSceneNode(nullptr);
    SetAnimationPath(nullptr);
}

// Runs in a fixed order: values from data first, then the host's declarations, then the graphic
// set-up that reads both. Only the declared keys are cleared at the start; variables already in
// the tables stay.
bool GameObject::Init(bool fromData)
{
    m_DeclaredKeys.clear();
    bool result = true;
    GameObjectHost* host = GameObjectHost::Get();
    if (fromData)
        result = host->FillFromData(*this) && result;
    // The call stands left of the && so that the declarations are made even when the fill failed;
    // the failure is still kept in result. InitGraphic's answer is left out, as it tells of a
    // change and not of success.
    result = host->DeclareNewObject(*this) && result;
    InitGraphic();
    return result;
}

// --- graphic set-up -----------------------------------------------------------------------

namespace
{
// The factors of "distance.ini", read once per process (once per path the data index
// names for it).
struct DistanceFactors
{
    WString m_sPath;
    bool m_bUsable = false;
    // Enters the exponent 1 - 2 / m_dScale; the four factors after it each multiply the resulting
    // power.
    double m_dScale = 0.0;
    double m_dNear = 0.0;
    double m_dFar = 0.0;
    double m_dHide = 0.0;
    double m_dShadowCull = 0.0;
};

// Answers a reference to one static record, which is overwritten when the index names another
// path.
const DistanceFactors& LoadDistanceFactors(const FileIndex& index)
{
    static DistanceFactors s_factors;
    static bool s_bRead = false;
    const WString path = index.FindFolder(u"distance.ini") + u"\\distance.ini";
    if (s_bRead && path == s_factors.m_sPath)
        return s_factors;
    // Set before loading, so that a file that cannot be read is also remembered: it is reported
    // once for its path and not again at every later call.
    s_bRead = true;
    s_factors = DistanceFactors();
    s_factors.m_sPath = path;
    IniFile file(false);
    if (!file.Load(path, false))
    {
        ErrorAt(u"GameObject", __LINE__)
            ->ConsoleFormat(u"\"#\" cannot be read; view distances are not derived from object sizes.", path);
        return s_factors;
    }
    const auto factor = [&file](const char* key)
    {
        // The key has to be selected before its first item is read. The text is parsed as a float
        // and then widened, so the factors carry float precision only.
        file.SetKey(key);
        return static_cast<double>(FromString<float>(file.GetItem(0)));
    };
    s_factors.m_dScale = factor("distancescalefactor");
    s_factors.m_dNear = factor("neardistancefactor");
    s_factors.m_dFar = factor("fardistancefactor");
    s_factors.m_dHide = factor("hidedistancefactor");
    s_factors.m_dShadowCull = factor("shadowculldistfactor");
    // The exponent divides by the scale factor: without one there is nothing to derive.
    s_factors.m_bUsable = s_factors.m_dScale != 0.0 && std::isfinite(s_factors.m_dScale);
    if (!s_factors.m_bUsable)
        ErrorAt(u"GameObject", __LINE__)
            ->ConsoleFormat(u"\"#\" has no usable \"distancescalefactor\"; no view distances are derived.",
                            path);
    return s_factors;
}

// The variable of key, or null without one.
template <class T> const T* EntryOf(GameObject& object, HashKey key)
{
    const auto& table = object.GetTable<VariableTypeOf<T>()>();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second.m_Value;
}

// The entry index of the array variable key, when the object has it and index is within.
template <class T> const T* EntryAt(GameObject& object, HashKey key, std::size_t index)
{
    // The arrays of one object may differ in length. With index 2 and an array of two entries the
    // answer is null, and the caller leaves its variable as it was.
    const auto& table = object.GetTable<VariableTypeOf<STDvector<T>>()>();
    const auto found = table.find(key);
    if (found == table.end() || index >= found->second.m_Value.size())
        return nullptr;
    return &found->second.m_Value[index];
}
} // namespace

// The arrays are read in parallel: one index, chosen by the morph state, selects the entry of
// each. Only a new cast or dimension counts as a change; textures, scales, fur and distances are
// updated without affecting the answer.
bool GameObject::InitGraphic()
{
    String morph;
    if (HasVariable<String>(MORPHSTATE))
        morph = GetVariable<String>(MORPHSTATE);
    const float scale = HasVariable<float>(MORPHSCALE) ? GetVariable<float>(MORPHSCALE) : 1.0f;
    const float timeScale = HasVariable<float>(MORPHTIMESCALE) ? GetVariable<float>(MORPHTIMESCALE) : 1.0f;

    // Stays 0, the first variant, when there is no variant array or no entry equals the morph
    // state.
    std::size_t index = 0;
    if (HasVariable<STDvector<String>>(GRAPHICARRAY))
    {
        const STDvector<String>& variants = GetVariable<STDvector<String>>(GRAPHICARRAY);
        // Searches from the back, so the last of equal names wins: for "a", "b", "a" and the morph
        // state "a" the index becomes 2. Counting i down to 1 and using i - 1 keeps the unsigned
        // index from wrapping below zero.
        for (std::size_t i = variants.size(); i > 0; --i)
        {
            if (variants[i - 1] == morph)
            {
                index = i - 1;
                break;
            }
        }
    }

    bool changed = false;
    if (const String* cast = EntryAt<String>(*this, GRAPHICCAST, index))
    {
        // Compared before writing, so that a repeated run with the same variant does not report a
        // change.
        if (GetVariable<String>(CAST) != *cast)
        {
            GetVariable<String>(CAST) = *cast;
            changed = true;
        }
    }
    if (const String* node = EntryAt<String>(*this, SOURCENODENAMEARRAY, index))
        GetVariable<String>(SOURCENODENAME) = *node;
    if (HasVariable<STDvector<String>>(DEFAULTTEXTUREARRAY))
    {
        // Has to come before the write below: without the variable, GetVariable would answer the
        // shared fallback and the texture name would be lost.
        EnsureTextureVariables();
        if (const String* texture = EntryAt<String>(*this, DEFAULTTEXTUREARRAY, index))
            GetVariable<String>(DEFAULTTEXTURE) = *texture;
        RegisterDefaultTexture();
    }
    if (const String* normalMap = EntryAt<String>(*this, NORMALMAPARRAY, index))
        GetVariable<String>(NORMALMAP) = *normalMap;

    // Full extents in, half extents out; the morph scale applies to the arrays only.
    // The name's key is kept: this runs several times for every object made.
    static HashKey s_sizeKey;
    NiPoint3 size(0.0f, 0.0f, 0.0f);
    if (const NiPoint3* full = EntryOf<NiPoint3>(*this, HashKeyCache::GetKeptKey(s_sizeKey, "size")))
        size = NiPoint3(full->x * 0.5f, full->y * 0.5f, full->z * 0.5f);
    // Each array entry overrides only its own axis. With a full size of (2, 4, 6), size starts as
    // (1, 2, 3); an x entry of 3 at morph scale 2 makes it (3, 2, 3).
    if (const float* x = EntryAt<float>(*this, GRAPHICSIZEX, index))
        size.x = scale * 0.5f * *x;
    if (const float* y = EntryAt<float>(*this, GRAPHICSIZEY, index))
        size.y = scale * 0.5f * *y;
    if (const float* z = EntryAt<float>(*this, GRAPHICSIZEZ, index))
        size.z = scale * 0.5f * *z;

    // A reference into the table, so the assignment below stores the new dimension in the
    // variable.
    NiPoint3& dimension = GetVariable<NiPoint3>(DIMENSION);
    if (size.x != dimension.x || size.y != dimension.y || size.z != dimension.z)
    {
        dimension = size;
        changed = true;
        if (!s_pDataFileIndex)
            return false;
        const DistanceFactors& factors = LoadDistanceFactors(*s_pDataFileIndex);
        if (factors.m_bUsable)
        {
            // The first cast makes the whole product a double. It is the product of the half
            // extents, an eighth of the full box. With half extents (2, 2, 4) and a scale factor
            // of 4, the volume is 16, the exponent 0.5 and base 4; a near factor of 10 then gives
            // a near distance of 40.
            const double volume = static_cast<double>(size.x) * size.y * size.z;
            const double base = std::pow(volume, 1.0 - 2.0 / factors.m_dScale);
            const struct
            {
                HashKey key;
                double factor;
                float& member;
            } derived[] = {{NEARDISTANCE, factors.m_dNear, m_fNearDistance},
                           {FARDISTANCE, factors.m_dFar, m_fFarDistance},
                           {HIDEDISTANCE, factors.m_dHide, m_fHideDistance},
                           {SHADOWCULLDISTANCE, factors.m_dShadowCull, m_fShadowCullDistance}};
            // A distance the object holds as a variable is not derived; the loop further down
            // takes it over.
            for (const auto& entry : derived)
                if (!HasVariable<float>(entry.key))
                    entry.member = static_cast<float>(base * entry.factor);
        }
    }

    // Without the variable, the distance and the mode keep their values from before: 0 in a new
    // object, the source's in a copy.
    if (HasVariable<float>(SHOWDISTANCE))
    {
        m_fShowDistance = GetVariable<float>(SHOWDISTANCE);
        m_uVisibilityMode = m_fShowDistance != 0.0f ? 1 : 2;
    }
    const struct
    {
        HashKey key;
        float& member;
    } explicitDistances[] = {{NEARDISTANCE, m_fNearDistance},
                             {FARDISTANCE, m_fFarDistance},
                             {HIDEDISTANCE, m_fHideDistance},
                             {SHADOWCULLDISTANCE, m_fShadowCullDistance}};
    // Stands outside the dimension test, so that a distance variable altered between two runs
    // takes effect even when the size is the same.
    for (const auto& entry : explicitDistances)
        if (HasVariable<float>(entry.key))
            entry.member = GetVariable<float>(entry.key);

    // Computed from the morph scale each time and never from the old SCALE, so repeated runs do
    // not multiply up: morph scale 2 and entry 1.5 give 3 on every run. TIMESCALE follows the same
    // pattern.
    const float* graphicScale = EntryAt<float>(*this, GRAPHICSCALE, index);
    GetVariable<float>(SCALE) = graphicScale ? scale * *graphicScale : scale;
    const float* graphicTimeScale = EntryAt<float>(*this, GRAPHICTIMESCALE, index);
    GetVariable<float>(TIMESCALE) = graphicTimeScale ? timeScale * *graphicTimeScale : timeScale;
    if (const float* furLength = EntryAt<float>(*this, GRAPHICFURLENGTH, index))
        GetVariable<float>(FURLENGTH) = *furLength;
    if (const float* furBrightness = EntryAt<float>(*this, GRAPHICFURBRIGHTNESS, index))
        GetVariable<float>(FURBRIGHTNESS) = *furBrightness;

    if (HasVariable<STDvector<int32>>(GRAPHICTEXPAGECOUNT))
    {
        // A page count below 1 names no page to choose from.
        const int32* pages = EntryAt<int32>(*this, GRAPHICTEXPAGECOUNT, index);
        // Also keeps the subtraction below from going negative, which the cast to unsigned would
        // turn into a huge limit.
        if (pages && *pages >= 1)
        {
            // The highest page number is one less than the count: a count of 4 passes 3. Page 2 of
            // the cast "tree" gives the texture "tree2". CAST must already hold this variant's
            // name. Each run draws again, so a later run can choose another page and add it to the
            // texture list.
            const uint32 page = MTRAND()->RandIntMax(static_cast<uint32>(*pages - 1));
            String texture = GetVariable<String>(CAST) + std::to_string(page).c_str();
            EnsureTextureVariables();
            GetVariable<String>(DEFAULTTEXTURE) = std::move(texture);
            RegisterDefaultTexture();
        }
    }
    else if (HasVariable<STDvector<String>>(GRAPHICTEXTURE))
    {
        // Reached only when the object has no page count variable; one that exists but gives no
        // usable count does not lead here.
        EnsureTextureVariables();
        if (const String* texture = EntryAt<String>(*this, GRAPHICTEXTURE, index))
            GetVariable<String>(DEFAULTTEXTURE) = *texture;
        RegisterDefaultTexture();
    }

    // Last, because it reads the DIMENSION written above.
    UpdateBound();
    return changed;
}

// Each variable is tested first, since declaring one that exists would write a log record. The
// added flag only selects the get-or-declare form of AddVariable; its value is not used.
void GameObject::EnsureTextureVariables()
{
    bool added = false;
    if (!HasVariable<String>(DEFAULTTEXTURE))
        AddVariable<String>("defaulttexture", &added);
    // -1 is no position in the list, so it stands for no texture selected until
    // SelectDefaultTexture finds one.
    if (!HasVariable<int32>(TEXTUREINDEX))
        AddVariable<int32>("textureindex", -1);
    if (!HasVariable<STDvector<String>>(TEXTURELIST))
        AddVariable<STDvector<String>>("texturelist", &added);
}

// Needs the texture variables to exist, hence the EnsureTextureVariables call before each use. New
// names go to the end, so positions handed out earlier stay valid: with "a" and "b" listed, "b"
// selects 1 and a new "c" is appended and selects 2.
void GameObject::RegisterDefaultTexture()
{
    const String& texture = GetVariable<String>(DEFAULTTEXTURE);
    STDvector<String>& list = GetVariable<STDvector<String>>(TEXTURELIST);
    if (std::find(list.begin(), list.end(), texture) == list.end())
        list.push_back(texture);
    SelectDefaultTexture();
}

void GameObject::SelectDefaultTexture()
{
    // Searches the tables directly instead of calling GetVariable, so an object without textures
    // is passed over without a log record.
    const auto& textures = GetTable<VAR_STRING>();
    const auto& lists = GetTable<VAR_STRING_VECTOR>();
    const auto texture = textures.find(DEFAULTTEXTURE);
    const auto list = lists.find(TEXTURELIST);
    if (texture == textures.end() || list == lists.end())
        return;
    const STDvector<String>& names = list->second.m_Value;
    const auto at = std::find(names.begin(), names.end(), texture->second.m_Value);
    if (at != names.end())
        GetVariable<int32>(TEXTUREINDEX) = static_cast<int32>(at - names.begin());
}

// --- saving -----------------------------------------------------------------------------

bool GameObject::SaveVariables(XMLFile& xml) const
{
    return ObjectVariableXML::Save(*this, xml);
}

bool GameObject::LoadVariables(XMLFile& xml, int32 version)
{
    return ObjectVariableXML::Load(*this, xml, version);
}

// --- accessor support -------------------------------------------------------------------

NiColor& GameObject::SharedMissingColor()
{
    static NiColor s_color(0.0f, 0.0f, 0.0f);
    return s_color;
}

HashKey GameObject::KeyOfName(const char* name)
{
    return HashKeyCache::GetKey(name);
}

namespace
{
// The records of a miss, apart from the test whether they are written: kept out of line, the
// test's function saves no registers and builds no frame for the text it mostly never writes.
[[gnu::noinline, gnu::cold]] void WriteMissingRecord(ErrorLog* error, HashKey key, int32 line, const WString& object)
{
    error->At(u"GameObject", line)
        ->DebugFormat(u"variable \"#\" does not exist at game object \"#\"!, please check hashkey!",
                      HashKeyCache::GetName(key), object);
}

[[gnu::noinline, gnu::cold]] void WriteMissingNameRecord(ErrorLog* error, const char* name, int32 line,
                                                         const WString& object)
{
    // A null name is written as an empty text, since a string must not be built from a null
    // pointer.
    error->At(u"GameObject", line)
        ->DebugFormat(u"variable \"#\" does not exist at game object \"#\"!", String(name ? name : ""), object);
}
} // namespace

void GameObject::ReportMissing(HashKey key, int32 line) const
{
    // Misses are common in game code (tens of thousands for a location made): the log is
    // reached inline and the text only built when it is written.
    ErrorLog* error = ErrorImpl::Instance();
    if (error->m_bDebugLog)
        WriteMissingRecord(error, key, line, m_sName);
}

void GameObject::ReportMissingByName(const char* name, int32 line) const
{
    ErrorLog* error = ErrorImpl::Instance();
    if (error->m_bDebugLog)
        WriteMissingNameRecord(error, name, line, m_sName);
}

void GameObject::ReportAlreadyDeclared(const char* name, int32 line) const
{
    ErrorLog* error = ERRORLOG();
    // Tested before the text is built, so that a repeated declaration costs little while the debug
    // log is off.
    if (!error->m_bDebugLog)
        return;
    error->At(u"GameObject", line)
        ->DebugFormat(u"variable # already exists at game object #!", String(name ? name : ""), m_sName);
}

void GameObject::ReportAlreadyExists(const char* name, int32 line) const
{
    ErrorAt(u"GameObject", line)
        ->ConsoleFormat(u"variable # already exist at game object #!", String(name ? name : ""), m_sName);
}

void GameObject::ReportUnknownOperator(int32 op, int32 line)
{
    ErrorAt(u"GameObject", line)->ConsoleFormat(u"No operator action defined for: #", op);
}

void GameObject::ReportUnknownVectorOperator(int32 op, int32 line)
{
    ErrorAt(u"GameObject", line)->ConsoleFormat(u"No vectoroperation action defined for: #", op);
}

// --- object counters --------------------------------------------------------------------

WString GameObject::NextObjectNumber() const
{
    // Looked up in the table rather than through GetVariable, because an object without KIND is a
    // normal case and should leave no record.
    const auto& kinds = GetTable<VAR_STRING>();
    const auto kind = kinds.find(KIND);
    // The counter is found by text alone: an object without KIND whose name is "tree" counts on
    // together with the objects of KIND "tree". Each call takes a number, so the result has to be
    // kept.
    const uint32 number = ObjectCounters::Next(kind != kinds.end() ? ToWide(kind->second.m_Value) : m_sName);
    return ToWString(number);
}

void GameObject::ResetObjectCounters()
{
    ObjectCounters::Reset();
}

bool GameObject::SaveObjectCounters(XMLFile& xml)
{
    return ObjectCounters::Save(xml);
}

bool GameObject::LoadObjectCounters(XMLFile& xml)
{
    return ObjectCounters::Load(xml);
}

// --- bindings ---------------------------------------------------------------------------

void GameObject::SetPath(PathEnginePath* path)
{
    // Setting the same path again must do nothing; otherwise it would be destroyed and then kept.
    // The object owns the path from here on and destroys it when replaced or at its own end.
    if (path == m_pPath)
        return;
    if (m_pPath)
        m_pPath->destroy();
    m_pPath = path;
}

void GameObject::SetSceneNode(NiObject* node)
{
    if (node == m_pSceneNode)
        return;
    // Count the new node first: the old one may be what keeps it alive.
    if (node)
        node->AddReference();
    NiObject* old = m_pSceneNode;
    m_pSceneNode = node;
    if (old)
        old->DropReference();
}

void GameObject::SetAnimationPath(const PathInterpolator* path)
{
    // The copy first: the old one may be what path is.
    PathInterpolator* copy = path ? new PathInterpolator(*path) : nullptr;
    // This is the object's own count, which a later call or the destructor drops. The caller keeps
    // its path and may change or release it freely.
    if (copy)
        copy->AddReference();
    PathInterpolator* old = m_pAnimationPath;
    m_pAnimationPath = copy;
    if (old)
        old->DropReference();
}

void GameObject::UpdateBound()
{
    if (!m_pBound)
        return;
    // Both values are copied, not referenced: if both variables are missing, GetVariable answers
    // the same fallback object twice, and a reference to the first would see the second.
    const NiPoint3 dimension = GetVariable<NiPoint3>(DIMENSION);
    const NiPoint3 translation = GetVariable<NiPoint3>(TRANSLATION);
    // DIMENSION holds half extents, so its length reaches from the box's center to a corner: (1,
    // 2, 2) gives 3. The center lies one half height above TRANSLATION: with z at 10 and a half
    // height of 2 it is at 12.
    m_pBound->m_fRadius = dimension.Length();
    m_pBound->m_kCenter = NiPoint3(translation.x, translation.y, translation.z + dimension.z);
}

// For a change of position alone: the radius depends only on DIMENSION and is left as it is.
void GameObject::UpdateBoundCenter()
{
    if (!m_pBound)
        return;
    const NiPoint3 dimension = GetVariable<NiPoint3>(DIMENSION);
    const NiPoint3 translation = GetVariable<NiPoint3>(TRANSLATION);
    m_pBound->m_kCenter = NiPoint3(translation.x, translation.y, translation.z + dimension.z);
}

// --- controller-first queries -------------------------------------------------------------

GameObjectController* GameObject::FindController() const
{
    // Looked up by name at every query and not kept as a pointer, so a new controller name takes
    // effect at the next call.
    return GameObjectHost::Get()->FindController(m_sActorControllerName);
}

namespace
{
// Calls the controller with a counted handle of the object. The extra count keeps an
// object that no handle holds (a detached copy) from being destroyed when that handle
// is released.
template <class Call> auto WithHandle(GameObject* object, int32& count, Call&& call)
{
    ++count;
    // Lowers the count again when the function is left, also by an exception. It outlives the
    // handle made in the return statement: for an object at 0 the count goes to 1, then 2, back to
    // 1 as the handle goes, and to 0 by this plain decrement, which destroys nothing.
    struct Restore
    {
        int32& count;
        ~Restore() { --count; }
    } restore{count};
    return call(GameObjectPtr(object));
}
} // namespace

bool GameObject::HasInfluence()
{
    if (GameObjectController* controller = FindController())
        return WithHandle(this, m_iRefCount,
                          [&](GameObjectPtr self) { return controller->HasInfluence(self); });
    // The variable's presence decides, not its value: a radius of 0 still counts as having
    // influence.
    return HasVariable<float>(INFLUENCERADIUS);
}

cPosition GameObject::GetPosition()
{
    if (GameObjectController* controller = FindController())
        return WithHandle(this, m_iRefCount,
                          [&](GameObjectPtr self) { return controller->GetPosition(self); });
    return GetVariable<cPosition>(POSITION);
}

float GameObject::GetInfluenceRadius()
{
    if (GameObjectController* controller = FindController())
        return WithHandle(this, m_iRefCount,
                          [&](GameObjectPtr self) { return controller->GetInfluenceRadius(self); });
    return GetVariable<float>(INFLUENCERADIUS);
}

void GameObject::SetInfluenceRadius(float radius)
{
    if (GameObjectController* controller = FindController())
    {
        WithHandle(this, m_iRefCount,
                   [&](GameObjectPtr self) { controller->SetInfluenceRadius(self, radius); });
        return;
    }
    // An object without the variable does not gain one here, so HasInfluence stays false for it,
    // and no record is written. The changed flag is not set either; a caller that needs it has to
    // set it.
    auto& table = GetTable<VAR_FLOAT>();
    const auto found = table.find(INFLUENCERADIUS);
    if (found != table.end())
        found->second.m_Value = radius;
}

float GameObject::GetMaxInfluenceRadius()
{
    if (GameObjectController* controller = FindController())
        return WithHandle(this, m_iRefCount,
                          [&](GameObjectPtr self) { return controller->GetMaxInfluenceRadius(self); });
    return GetVariable<float>(MAXINFLUENCERADIUS);
}

bool GameObject::IsInInfluence(const cPosition& position)
{
    if (GameObjectController* controller = FindController())
        return WithHandle(this, m_iRefCount,
                          [&](GameObjectPtr self) { return controller->IsInInfluence(self, position); });
    // A square around the own position, not a circle; the cell does not count. The
    // squares are exact so that distant positions cannot overflow.
    const cPosition own = GetPosition();
    const float radius = GetInfluenceRadius();
    // The larger of the two axis differences decides, and the edge counts as inside. With radius 5
    // at (0, 0), the position (5, 5) compares 25 with 25 and is inside, though about 7.07 away.
    return radius * radius >=
           static_cast<float>(std::max(SquaredDifference(position.x, own.x), SquaredDifference(position.y, own.y)));
}

bool GameObject::IsInInfluence(GameObjectPtr other)
{
    // A null handle is a valid argument and is in no influence.
    if (!other)
        return false;
    // The other object's stored position is read without asking its controller; this object's
    // controller still gets its say in the overload called below.
    const cPosition position = other->GetVariable<cPosition>(POSITION);
    return IsInInfluence(position);
}
