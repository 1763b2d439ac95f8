#pragma once
// Test objects of the airline tests: made by a set-up function and registered under a new id.
#include <functional>

#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"

inline GameObjectPtr AddAirlineTestObject(const std::function<void(GameObject&)>& setUp,
                                          const char16_t* name = u"object")
{
    GameObjectPtr object(new GameObject(name, u"test", false));
    setUp(*object);
    object->SetId(GameObjectManager::GetInstance()->NextId());
    EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
    return object;
}
