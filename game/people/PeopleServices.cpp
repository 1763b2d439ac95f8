/*
 * Works out what an emitter can produce and answers small questions about live objects. The
 * emitter part reads data entries: CollectEmitterTargets passes each listed target to
 * CollectSuccessors, which calls itself for what the target turns into, with one result set and
 * one countdown shared by reference down the whole walk. The other functions stand alone, and a
 * missing object or system gives them an empty, null or false answer.
 */
#include "game/people/PeopleServices.h"

#include <iterator>

#include "base/ai/AISystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/objects/FindVariable.h"
#include "game/people/PeopleHost.h"

namespace
{
// The successor entries one emitter target may lead through.
constexpr int32 kSuccessorBudget = 16;

GameObjectPtr LoadDefinition(const WString& name, const WString& folder)
{
    GameObjectPtr definition;
    // A failed lookup returns a fresh empty pointer, so nothing it may have left in definition
    // reaches the caller.
    if (name.empty() || !DataImpl::Exists() || !DATA()->GetEntryParameters(definition, DataEntryName(name), DataFolderName(folder)))
        return GameObjectPtr();
    return definition;
}

// A text parameter given as one string or as a list of them.
STDvector<String> ReadNames(const GameObject& definition, HashKey key)
{
    if (const String* one = FindVariable<String>(definition, key))
        return {*one};
    if (const STDvector<String>* many = FindVariable<STDvector<String>>(definition, key))
        return *many;
    return {};
}

WString WithBackslashes(WString path)
{
    ToBackslashes(path);
    return path;
}
} // namespace

void CollectEmitterTargets(const WString& name, const WString& folder, std::set<WString>& targets)
{
    const GameObjectPtr emitter = LoadDefinition(name, folder);
    if (!emitter)
        return;
    // Our emitters list their targets, each with its folder at the same place.
    const STDvector<String> names = ReadNames(*emitter, EMITTERTARGET);
    const STDvector<String> folders = ReadNames(*emitter, EMITTERFOLDER);
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // With three targets and one folder, the first target uses that folder and the other two
        // the emitter's own.
        const WString targetFolder = i < folders.size() ? WithBackslashes(ToWide(folders[i])) : WithBackslashes(folder);
        // Each target starts with the full count, so a long chain behind one takes nothing from
        // the next.
        int32 budget = kSuccessorBudget;
        CollectSuccessors(ToWide(names[i]), targetFolder, targets, budget);
    }
}

void CollectSuccessors(const WString& name, const WString& folder, std::set<WString>& targets, int32& budget)
{
    if (budget <= 0)
        return;
    const GameObjectPtr definition = LoadDefinition(name, folder);
    if (!definition)
        return;
    // Added before the successor list is read, so an entry that turns into nothing is still
    // collected. The set drops duplicates but does not stop the walk at a known entry; in a cycle
    // only the budget does.
    targets.insert(folder + u"\\" + name);
    const STDvector<String>* successors = FindVariable<STDvector<String>>(*definition, SUCCESSORLIST);
    if (!successors)
        return;
    // A copy: the walk loads further entries.
    const STDvector<String> list = *successors;
    for (const String& successor : list)
    {
        if (budget <= 0)
            return;
        // Paid before the call, even for an entry that then fails to load. From 16, the sixteenth
        // payment leaves 0 and that call returns at once, so one target brings in at most 15
        // successors.
        --budget;
        CollectSuccessors(ToWide(successor), folder, targets, budget);
    }
}

bool IsSatisfied(const GameObjectPtr& object)
{
    const float* satisfaction = object ? FindVariable<float>(*object, SATISFACTION) : nullptr;
    return satisfaction && *satisfaction >= 1.0f;
}

void AddLocalMessage(uint32 objectId, const String& label, const String& parameter)
{
    if (objectId != 0)
        PeopleHost::Get()->AddObjectMessage(objectId, label, ToWide(parameter));
}

ActorController* FindOwnController(const GameObjectPtr& object)
{
    if (!object || object->m_sActorControllerName.empty() || !AISystemImpl::Exists())
        return nullptr;
    return AISYSTEM()->FindControllerAs<ActorController>(object->m_sActorControllerName);
}

std::set<uint32> FindObjectsAround(const NiPoint3& spot, float radius)
{
    std::set<uint32> found;
    if (!CollisionSystemImpl::Exists())
        return found;
    const CollisionSystemImpl& world = *COLLISIONSYSTEM();
    float size = radius;
    PathEngineShape* shape = world.GetSymmetricShape(size);
    // The query's own result is final only with both a shape and a mesh; otherwise the distance
    // test below has to narrow it.
    const bool exact = shape && world.m_pMesh;
    world.FindObjectsCollidingWithShape(radius, shape, spot, found, true, exact);
    if (exact)
        return found;
    // The cells' objects reach far beyond the radius: keep those whose place lies within it.
    for (auto it = found.begin(); it != found.end();)
    {
        const GameObject* object = GameObjectManager::GetInstance()->PeekObject(*it);
        const NiPoint3* at = object ? FindVariable<NiPoint3>(*object, TRANSLATION) : nullptr;
        const float dx = at ? at->x - spot.x : 0.0f;
        const float dy = at ? at->y - spot.y : 0.0f;
        // The distance is flat, height is ignored, and the rim counts: with radius 300, an offset
        // of 180 and 240 gives 90000 and stays. An id without an object or a TRANSLATION is
        // dropped. erase returns the next iterator, so the loop header must not advance.
        it = at && dx * dx + dy * dy <= radius * radius ? std::next(it) : found.erase(it);
    }
    return found;
}
