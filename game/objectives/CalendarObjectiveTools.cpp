/*
 * Looks up game objects for the calendar objectives, turns objects and labels into display text
 * and narrows computed numbers. The functions keep no state of their own, but they read the shared
 * object manager, and LabelText changes the folder selected in the shared language object.
 */
#include "game/objectives/CalendarObjectiveTools.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "game/objects/AppGameObject.h"

bool DateParameterMissing(int32 line, const char16_t* text)
{
    // The constant false lets a loader record the problem and fail in a single return statement.
    ErrorAt(u"DateObjectives", line)->Console(text);
    return false;
}

STDvector<GameObjectPtr> ObjectsWithVariable(HashKey key)
{
    STDvector<GameObjectPtr> objects;
    // Null entries are dropped here, which is why the sort below can dereference both sides.
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->HasVariable<bool>(key))
            objects.push_back(object);
    // Sorting by id makes the result independent of the order in which the manager's container is
    // walked.
    std::sort(objects.begin(), objects.end(),
              [](const GameObjectPtr& a, const GameObjectPtr& b) { return a->GetId() < b->GetId(); });
    return objects;
}

GameObjectPtr FirstMarkedObject(const WString& folder, const WString& marker)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    manager->FindObjectsByMarker(folder, marker, ids);
    GameObjectPtr object;
    if (!ids.empty())
        manager->GetObject(ids.front(), &object);
    return object;
}

WString FirstMarkedObjectName(const WString& folder, const WString& marker)
{
    const GameObjectPtr object = FirstMarkedObject(folder, marker);
    // An object without a name variable is treated like a missing one, so the caller gets the
    // marker as text in both cases.
    if (!object || !object->HasVariable<WString>(OBJECTNAME))
        return marker;
    return object->GetVariable<WString>(OBJECTNAME);
}

bool IsTakingPart(const GameObjectPtr& object)
{
    // The object is dereferenced at once, so callers must pass a non-null pointer.
    return object->GetBoolVariable(ACTIVE) && !AppGameObject::IsAIStateTarget18(object);
}

WString LabelText(const WString& folder, const WString& label, bool plural)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    const LanguageEntry& entry = language->GetEntry(label);
    return plural ? entry.textualplural : entry.textual;
}

int32 TruncateToInt32(double value)
{
    // NaN has to go first: it would pass through the clamp, and casting it to an integer is
    // undefined.
    if (std::isnan(value))
        return 0;
    // The clamp comes before the cast because an out-of-range cast is undefined too. -2.7 becomes
    // -2, and 3,000,000,000 becomes 2,147,483,647.
    return static_cast<int32>(std::clamp(std::trunc(value), double(std::numeric_limits<int32>::min()),
                                         double(std::numeric_limits<int32>::max())));
}
