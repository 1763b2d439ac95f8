#pragma once
// The counted handle through which everything holds a game object. The count lives in
// the object; the handle that drops it below 1 destroys the object. Handles are made and
// dropped many times a tick, so the counting is inline: its bodies follow the object's class
// (this header brings GameObject.h at its end).
#include <cstddef>

class GameObject;

class GameObjectPtr
{
public:
    GameObjectPtr() noexcept = default;
    GameObjectPtr(std::nullptr_t) noexcept {}
    // Takes a count of object (nothing for null). Explicit: a raw pointer slipping into a
    // temporary handle would destroy an object nobody counted yet.
    explicit inline GameObjectPtr(GameObject* object);
    inline GameObjectPtr(const GameObjectPtr& other);
    GameObjectPtr(GameObjectPtr&& other) noexcept : m_pObject(other.m_pObject) { other.m_pObject = nullptr; }
    ~GameObjectPtr() { Release(); }

    inline GameObjectPtr& operator=(const GameObjectPtr& other);
    inline GameObjectPtr& operator=(GameObjectPtr&& other) noexcept;
    GameObjectPtr& operator=(std::nullptr_t)
    {
        Release();
        return *this;
    }

    // Gives the count back and leaves the handle null, so that a later release (the
    // destructor) cannot count the object down twice.
    inline void Release();

    GameObject* Get() const { return m_pObject; }
    GameObject* operator->() const { return m_pObject; }
    GameObject& operator*() const { return *m_pObject; }
    bool IsNull() const { return m_pObject == nullptr; }
    explicit operator bool() const { return m_pObject != nullptr; }

    friend bool operator==(const GameObjectPtr& a, const GameObjectPtr& b)
    {
        return a.m_pObject == b.m_pObject;
    }
    friend bool operator==(const GameObjectPtr& a, const GameObject* b) { return a.m_pObject == b; }

private:
    // The last count gone: the object goes (out of line, as it is rare).
    static void Destroy(GameObject* object);

    GameObject* m_pObject = nullptr;
};

#include "base/gameobject/GameObject.h"
