#pragma once
// Test objects of the airline tests: made by a set-up function and registered under a new id.
#include <functional>

#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "game/objects/AppGameObject.h"
#include "tests/support/ObjectHostDouble.h"

inline GameObjectPtr AddAirlineTestObject(const std::function<void(GameObject&)>& setUp,
                                          const char16_t* name = u"object")
{
    GameObjectPtr object(new GameObject(name, u"test", false));
    setUp(*object);
    object->SetId(GameObjectManager::GetInstance()->NextId());
    EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
    return object;
}

// While it lives, new objects get the game's standard variables and start from an empty
// manager; the previous set-up comes back after it.
class StandardObjectsScope
{
public:
    StandardObjectsScope() : m_previous(ObjectHostDouble::Shared().newObject)
    {
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    ~StandardObjectsScope()
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectHostDouble::Shared().newObject = m_previous;
    }
    StandardObjectsScope(const StandardObjectsScope&) = delete;
    StandardObjectsScope& operator=(const StandardObjectsScope&) = delete;

private:
    decltype(ObjectHostDouble::newObject) m_previous;
};
