#pragma once
// The counted handle through which everything holds a game object. The count lives in
// the object; the handle that drops it below 1 destroys the object.
#include <cstddef>

class GameObject;

class GameObjectPtr
{
public:
    GameObjectPtr() noexcept = default;
    GameObjectPtr(std::nullptr_t) noexcept {}
    // Takes a count of object (nothing for null). Explicit: a raw pointer slipping into a
    // temporary handle would destroy an object nobody counted yet.
    explicit GameObjectPtr(GameObject* object);
    GameObjectPtr(const GameObjectPtr& other);
    GameObjectPtr(GameObjectPtr&& other) noexcept : m_pObject(other.m_pObject) { other.m_pObject = nullptr; }
    ~GameObjectPtr() { Release(); }

    GameObjectPtr& operator=(const GameObjectPtr& other);
    GameObjectPtr& operator=(GameObjectPtr&& other) noexcept;
    GameObjectPtr& operator=(std::nullptr_t)
    {
        Release();
        return *this;
    }

    // Gives the count back and leaves the handle null, so that a later release (the
    // destructor) cannot count the object down twice.
    void Release();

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
    GameObject* m_pObject = nullptr;
};
