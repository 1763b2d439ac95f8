#include "base/ai/AISystemImpl.h"

#include <iterator>
#include <utility>

#include "base/ai/AITime.h"
#include "base/ai/ColliderScanController.h"
#include "base/ai/ObjectScanController.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"

namespace
{
// A counted hold on a controller for the length of a call that may drop the registry's.
class ControllerHold
{
public:
    explicit ControllerHold(AIController* controller) : m_pController(controller)
    {
        m_pController->AddReference();
    }
    ~ControllerHold() { m_pController->RemoveReference(); }
    ControllerHold(const ControllerHold&) = delete;
    ControllerHold& operator=(const ControllerHold&) = delete;
    AIController* operator->() const { return m_pController; }

private:
    AIController* m_pController;
};

// Copies the registry's controllers so that a callback may register or release others.
template <class Map>
STDvector<AIController*> SnapshotControllers(const Map& controllers)
{
    STDvector<AIController*> list;
    list.reserve(controllers.size());
    for (const auto& entry : controllers)
        list.push_back(entry.second);
    return list;
}
} // namespace

AISystemImpl* AISYSTEM()
{
    return AISystemImpl::Instance();
}

AISystemImpl::~AISystemImpl()
{
    Release();
    auto controllers = std::move(m_controllers);
    m_controllers.clear();
    m_order.clear();
    m_byName.clear();
    ++s_uRegistryChanges;
    for (auto& entry : controllers)
        entry.second->RemoveReference();
}

void AISystemImpl::AddController(const String& name, AIController* controller)
{
    if (name.empty() || !controller || m_controllers.count(name))
        return;
    controller->AddReference();
    const auto added = m_controllers.emplace(name, controller).first;
    m_order.insert(m_order.begin() + std::distance(m_controllers.begin(), added), controller);
    m_byName.emplace(name, controller);
    ++s_uRegistryChanges;
    controller->SetName(name);
    controller->ReadParameters();
    controller->Initialize();
}

AIController* AISystemImpl::FindController(const String& name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

void AISystemImpl::ActivateController(const String& name)
{
    if (AIController* controller = FindController(name))
        controller->SetEnabled(true);
}

void AISystemImpl::DeactivateController(const String& name)
{
    if (AIController* controller = FindController(name))
        controller->SetEnabled(false);
}

void AISystemImpl::UpdateControllerForKey(const String& name, HashKey key)
{
    UpdateControllerForKey(FindController(name), key);
}

void AISystemImpl::UpdateControllerForKey(AIController* found, HashKey key)
{
    if (!found)
        return;
    const int32 interval = found->m_iBasicUpdateInterval;
    if (interval <= 0 || AITIME()->GetCount32() % interval != 0)
        return;
    ControllerHold controller(found);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto kind = manager->m_HashKeyIndex.find(key);
    if (kind == manager->m_HashKeyIndex.end())
        return;
    // Callbacks may add or remove objects of the kind, which moves the table's entries: the
    // walk goes by the ids present at its start, each found again once the manager has
    // changed, so that an object removed on the way is skipped and one added waits for the
    // next update. The buffer is kept between updates; a nested update takes a fresh one.
    static STDvector<std::pair<uint32, GameObject*>> s_kept;
    STDvector<std::pair<uint32, GameObject*>> walk;
    walk.swap(s_kept);
    walk.clear();
    for (const auto& [id, object] : kind->second)
        walk.emplace_back(id, object.operator->());
    const uint64 listed = GameObjectManager::GetChangeCount();
    for (const auto& [id, object] : walk)
    {
        // Unchanged, the table still holds the object listed.
        if (GameObjectManager::GetChangeCount() == listed)
        {
            if (object)
                controller->OnBasicUpdate(GameObjectPtr(object));
            continue;
        }
        // The index may have been emptied and dropped by a callback.
        const auto table = manager->m_HashKeyIndex.find(key);
        if (table == manager->m_HashKeyIndex.end())
            break;
        const auto entry = table->second.find(id);
        if (entry != table->second.end() && entry->second)
            controller->OnBasicUpdate(entry->second);
    }
    walk.swap(s_kept);
}

void AISystemImpl::Update()
{
    // A copy, so that a callback may register or release others; the buffer is kept between
    // ticks, a nested tick takes a fresh one.
    static STDvector<AIController*> s_kept;
    STDvector<AIController*> walk;
    walk.swap(s_kept);
    walk.assign(m_order.begin(), m_order.end());
    for (AIController* entry : walk)
    {
        ControllerHold controller(entry);
        const float seconds = controller->Update();
        ++controller->m_uUpdateCount;
        controller->m_fTotalUpdateTime += seconds;
        if (seconds > controller->m_fLongestUpdate)
            controller->m_fLongestUpdate = seconds;
    }
    walk.swap(s_kept);
}

bool AISystemImpl::AttachControllers(GameObjectPtr object)
{
    if (!object || !object->HasVariable<STDvector<String>>(CONTROLLER))
        return false;
    // A copy: joining may change the object's variables.
    const STDvector<String> names = object->GetVariable<STDvector<String>>(CONTROLLER);
    for (const String& name : names)
    {
        if (AIController* controller = FindController(name))
            controller->AddObject(object->GetId());
    }
    return false;
}

bool AISystemImpl::DetachControllers(uint32 objectId)
{
    int32 removed = 0;
    for (AIController* entry : SnapshotControllers(m_controllers))
    {
        ControllerHold controller(entry);
        if (controller->RemoveObject(objectId))
            ++removed;
    }
    return removed > 0;
}

void AISystemImpl::AddGameObject(GameObjectPtr object)
{
    if (!object)
        return;
    ObjectScanController::RegisterObject(object);
}

void AISystemImpl::RemoveGameObject(GameObjectPtr object)
{
    if (!object)
        return;
    ObjectScanController::UnregisterObject(object);
    ColliderScanController::UnregisterObject(object);
}

void AISystemImpl::AddCellGameObject(GameObjectPtr object)
{
    if (!object)
        return;
    ObjectScanController::RegisterCellObject(object);
}

void AISystemImpl::RemoveCellGameObject(GameObjectPtr /*object*/) {}

bool AISystemImpl::MarkStarted(bool noNpc)
{
    if (m_bInitialized)
        return false;
    m_bInitialized = true;
    m_bNoNPC = noNpc;
    return true;
}

void AISystemImpl::Release()
{
    if (!m_bInitialized)
        return;
    for (AIController* entry : SnapshotControllers(m_controllers))
    {
        ControllerHold controller(entry);
        controller->Shutdown();
    }
    auto controllers = std::move(m_controllers);
    m_controllers.clear();
    m_order.clear();
    m_byName.clear();
    ++s_uRegistryChanges;
    for (auto& entry : controllers)
        entry.second->RemoveReference();
    m_bInitialized = false;
}

void AISystemImpl::ResetStatistics()
{
    for (auto& entry : m_controllers)
    {
        entry.second->m_uUpdateCount = 0;
        entry.second->m_fLongestUpdate = 0.0f;
        entry.second->m_fTotalUpdateTime = 0.0f;
    }
}

String AISystemImpl::GetStatisticsReport() const
{
    StringStream out;
    for (const auto& [name, controller] : m_controllers)
    {
        const float average = controller->m_uUpdateCount
            ? controller->m_fTotalUpdateTime / static_cast<float>(controller->m_uUpdateCount)
            : controller->m_fTotalUpdateTime;
        out << name << "controller" << ":\n"
            << "\t\t\t (interval = " << controller->m_iInterval << " ticks)"
            << "\t " << controller->m_fLongestUpdate * 1000.0f << " / " << average * 1000.0f << " ms "
            << "\tfor " << controller->m_iObjectsUpdated << " of " << controller->GetObjectIds().size()
            << "\t gameobjects\n";
    }
    return out.str();
}
