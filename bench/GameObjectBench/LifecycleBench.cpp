// Creating, activating and destroying an airplane with its two attachments and two
// inventory items, against the object manager's bare create and remove of the same five
// entries: what the game's lifecycle steps cost on top of the object model.
#include <benchmark/benchmark.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "tests/support/ObjectHostDouble.h"

namespace
{
// The data the airplane and its items would have, declared as the data service would.
bool LifecycleBenchFill(GameObject* object)
{
    object->AddVariable<bool>("active", false);
    object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 1.0f));
    // Id 0 in both fields and the empty lists below give a new object no relations to start with.
    object->AddVariable<uint32>("parentid", 0u);
    object->AddVariable<uint32>("ownerid", 0u);
    for (const char* list : {"childidlist", "limbidlist", "layeridlist", "linkedobjects"})
        object->AddVariable<STDvector<uint32>>(list, STDvector<uint32>());
    // Seat and galley match neither branch and keep just the common variables.
    if (object->GetName() == u"airplane")
    {
        object->AddVariable<bool>("inventory", true);
        object->AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
        object->AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{"wing", "engine"});
        object->AddVariable<STDvector<WString>>("defaultbaseattachmentlist", STDvector<WString>());
        // The escaped backslash is a single character in the stored name, which joins the group
        // bench to the item's name.
        object->AddVariable<STDvector<String>>("defaultinventorylist",
                                               STDvector<String>{"bench\\seat", "bench\\galley"});
    }
    else if (object->GetName() == u"wing" || object->GetName() == u"engine")
    {
        // Both attachments name the same parent node, hull.
        object->AddVariable<String>("parentnodename", "hull");
    }
    return true;
}

struct LifecycleBenchData
{
    // The host double is shared, so the previous hooks are saved before they are overwritten.
    // Holding the swap in an object ties it to the scope of one benchmark.
    LifecycleBenchData()
    {
        m_fill = ObjectHostDouble::Shared().dataFill;
        ObjectHostDouble::Shared().dataFill = &LifecycleBenchFill;
        m_removal = ObjectHostDouble::Shared().removal;
        ObjectHostDouble::Shared().removal = &AppGameObject::OnObjectRemoved;
    }
    // Puts the saved hooks back, so that code using the shared double afterwards sees what was
    // there before. Nested instances unwind correctly, because locals are destroyed in reverse
    // order.
    ~LifecycleBenchData()
    {
        ObjectHostDouble::Shared().dataFill = m_fill;
        ObjectHostDouble::Shared().removal = m_removal;
    }
    decltype(ObjectHostDouble::dataFill) m_fill;
    decltype(ObjectHostDouble::removal) m_removal;
};

void BM_AirplaneCreateActivateDestroy(benchmark::State& state)
{
    LifecycleBenchData data;
    for (auto _ : state)
    {
        GameObjectPtr airplane;
        AppGameObject::CreateObject(airplane, u"airplane", u"bench", NiPoint3(100.0f, 50.0f, 0.0f), 0.0f,
                                    true, 0, 0, 0);
        // The id is read while the handle still points to the airplane; destruction below goes by
        // id alone.
        const uint32 id = airplane->GetId();
        // Lets go of the local handle first, so that it does not refer to the airplane during its
        // destruction.
        airplane = nullptr;
        benchmark::DoNotOptimize(AppGameObject::DestroyObject(id, false, 0));
    }
    // Entries left in the manager after the loop. A figure that grows with the iteration count
    // means that some objects outlive their iteration.
    state.counters["objects"] = static_cast<double>(GameObjectManager::GetInstance()->m_Objects.size());
}
BENCHMARK(BM_AirplaneCreateActivateDestroy);

void BM_ManagerCreateRemoveFive(benchmark::State& state)
{
    // The same hooks as in the airplane benchmark, so that the two rows differ in the calls they
    // time and not in the setup.
    LifecycleBenchData data;
    static const char16_t* const names[] = {u"airplane", u"wing", u"engine", u"seat", u"galley"};
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (auto _ : state)
    {
        // The five objects exist together before the first is removed. Only their ids are kept,
        // since each handle ends with its pass of the loop.
        uint32 ids[5];
        for (int i = 0; i < 5; ++i)
        {
            GameObjectPtr object;
            manager->CreateObject(&object, names[i], u"bench", 0);
            ids[i] = object->GetId();
        }
        for (const uint32 id : ids)
            manager->RemoveObject(id);
    }
}
BENCHMARK(BM_ManagerCreateRemoveFive);
} // namespace
