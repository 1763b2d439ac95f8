#include "base/gameobject/GameObject.h"

#include <algorithm>
#include <cstdlib>

#include "base/gameobject/GameObjectController.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectCounters.h"
#include "base/utils/BadAllocation.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiObject.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iCollisionContext.h"
#include "platform/pathengine/iPath.h"

namespace
{
bool NoNewObjectAction(GameObject*)
{
    return true;
}

// Until the data service is installed there is no parameter entry to apply.
bool NoDataFill(GameObject*)
{
    return true;
}

GameObjectController* NoController(const String&)
{
    return nullptr;
}

template <class T> void DestroyHandle(T*& handle)
{
    if (handle)
        handle->destroy();
    handle = nullptr;
}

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
} // namespace

GameObject::NewObjectCallback GameObject::s_pNewObjectCallback = &NoNewObjectAction;
GameObject::DataFillCallback GameObject::s_pDataFillCallback = &NoDataFill;
GameObject::ControllerLookup GameObject::s_pControllerLookup = &NoController;

void* GameObject::operator new(std::size_t size)
{
    void* block = std::malloc(size);
    if (!block)
        ThrowBadAllocation();
    return block;
}

void GameObject::operator delete(void* block) noexcept
{
    std::free(block);
}

GameObject* GameObject::New(const WString& name, const WString& folder, bool fromData)
{
    return new GameObject(name, folder, fromData);
}

GameObject::GameObject(const WString& name, const WString& folder, bool fromData)
    : m_sName(name), m_sFolder(folder), m_pBound(std::make_unique<Bound>())
{
    std::replace(m_sName.begin(), m_sName.end(), u'/', u'\\');
    std::replace(m_sFolder.begin(), m_sFolder.end(), u'/', u'\\');
    if (!Init(fromData))
        ErrorAt(u"GameObject", 255)
            ->DebugFormat(u"Could not initialize game object # of folder #", m_sName, m_sFolder);
}

GameObject::GameObject(const GameObject& other)
    : m_fShowDistance(other.m_fShowDistance), m_fNearDistance(other.m_fNearDistance),
      m_fFarDistance(other.m_fFarDistance), m_fHideDistance(other.m_fHideDistance),
      m_fShadowCullDistance(other.m_fShadowCullDistance), m_uVisibilityMode(other.m_uVisibilityMode),
      m_sName(other.m_sName), m_sFolder(other.m_sFolder), m_uId(other.m_uId),
      m_pBound(other.m_pBound ? std::make_unique<Bound>(*other.m_pBound) : std::make_unique<Bound>())
{
    CopyTables(m_Tables, other.m_Tables, m_DeclaredKeys, std::make_index_sequence<VAR_TYPE_COUNT>());
}

GameObject::~GameObject()
{
    m_pBound.reset();
    DestroyHandle(m_pColliderSet);
    DestroyHandle(m_pAgent);
    DestroyHandle(m_pObstacle);
    DestroyHandle(m_pPath);
    SetSceneNode(nullptr);
}

bool GameObject::Init(bool fromData)
{
    m_DeclaredKeys.clear();
    bool result = true;
    if (fromData && s_pDataFillCallback)
        result = s_pDataFillCallback(this) && result;
    if (s_pNewObjectCallback)
        result = s_pNewObjectCallback(this) && result;
    InitGraphic();
    return result;
}

bool GameObject::InitGraphic()
{
    // The variant selection, sizes, view distances and textures come with the graphic
    // set-up; until then the object only keeps its bound in step with its variables.
    UpdateBound();
    return false;
}

// --- accessor support -------------------------------------------------------------------

HashKey GameObject::KeyOfName(const char* name)
{
    return HashKeyCache::GetKey(name);
}

void GameObject::ReportMissing(HashKey key, int32 line) const
{
    // Misses are common in game code; the text is only built when it is written.
    ErrorImpl* error = ERROR();
    if (!error->m_bDebugLog)
        return;
    error->At(u"GameObject", line)
        ->DebugFormat(u"variable \"#\" does not exist at game object \"#\"!, please check hashkey!",
                      HashKeyCache::GetName(key), m_sName);
}

void GameObject::ReportMissingByName(const char* name, int32 line) const
{
    ErrorImpl* error = ERROR();
    if (!error->m_bDebugLog)
        return;
    error->At(u"GameObject", line)
        ->DebugFormat(u"variable \"#\" does not exist at game object \"#\"!", String(name ? name : ""),
                      m_sName);
}

void GameObject::ReportAlreadyDeclared(const char* name, int32 line) const
{
    ErrorImpl* error = ERROR();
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
    const auto& kinds = GetTable<VAR_STRING>();
    const auto kind = kinds.find(KIND);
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

void GameObject::SetPath(iPath* path)
{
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

void GameObject::UpdateBound()
{
    if (!m_pBound)
        return;
    const NiPoint3 dimension = GetVariable<NiPoint3>(DIMENSION);
    const NiPoint3 translation = GetVariable<NiPoint3>(TRANSLATION);
    m_pBound->m_fRadius = dimension.Length();
    m_pBound->m_kCenter = NiPoint3(translation.x, translation.y, translation.z + dimension.z);
}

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
    return s_pControllerLookup ? s_pControllerLookup(m_sControllerName) : nullptr;
}

namespace
{
// Calls the controller with a counted handle of the object. The extra count keeps an
// object that no handle holds (a detached copy) from being destroyed when that handle
// is released.
template <class Call> auto WithHandle(GameObject* object, int32& count, Call&& call)
{
    ++count;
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
    // squares are taken in 64 bits so that distant positions cannot overflow.
    const cPosition own = GetPosition();
    const float radius = GetInfluenceRadius();
    const int64 dx = static_cast<int64>(position.x) - own.x;
    const int64 dy = static_cast<int64>(position.y) - own.y;
    return radius * radius >= static_cast<float>(std::max(dx * dx, dy * dy));
}

bool GameObject::IsInInfluence(GameObjectPtr other)
{
    if (!other)
        return false;
    const cPosition position = other->GetVariable<cPosition>(POSITION);
    return IsInInfluence(position);
}
