#include "base/gameobject/GameObjectPtr.h"

#include "base/gameobject/GameObject.h"

GameObjectPtr::GameObjectPtr(GameObject* object) : m_pObject(object)
{
    if (m_pObject)
        ++m_pObject->m_iRefCount;
}

GameObjectPtr::GameObjectPtr(const GameObjectPtr& other) : m_pObject(other.m_pObject)
{
    if (m_pObject)
        ++m_pObject->m_iRefCount;
}

GameObjectPtr& GameObjectPtr::operator=(const GameObjectPtr& other)
{
    if (other.m_pObject == m_pObject)
        return *this;
    // Count the new object first: the old one may be what keeps it alive.
    GameObject* object = other.m_pObject;
    if (object)
        ++object->m_iRefCount;
    Release();
    m_pObject = object;
    return *this;
}

GameObjectPtr& GameObjectPtr::operator=(GameObjectPtr&& other) noexcept
{
    if (this != &other)
    {
        GameObject* object = other.m_pObject;
        other.m_pObject = nullptr;
        if (object == m_pObject && object)
            --object->m_iRefCount; // both counted the same object; one count goes
        else
            Release();
        m_pObject = object;
    }
    return *this;
}

void GameObjectPtr::Release()
{
    GameObject* object = m_pObject;
    if (!object)
        return;
    m_pObject = nullptr;
    if (--object->m_iRefCount < 1)
        delete object;
}
