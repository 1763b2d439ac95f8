#pragma once
// Counted pointer to a reference-counted engine object (or null).

template <class T> class NiRefPtr
{
public:
    NiRefPtr() = default;
    NiRefPtr(T* object) : m_pObject(object)
    {
        if (m_pObject)
            m_pObject->AddReference();
    }
    NiRefPtr(const NiRefPtr& other) : NiRefPtr(other.m_pObject) {}
    NiRefPtr(NiRefPtr&& other) noexcept : m_pObject(other.m_pObject) { other.m_pObject = nullptr; }
    ~NiRefPtr()
    {
        if (m_pObject)
            m_pObject->DropReference();
    }

    NiRefPtr& operator=(T* object)
    {
        if (object == m_pObject)
            return *this;
        // Take the new reference before dropping the old one: the old object may be
        // what keeps the new one alive.
        if (object)
            object->AddReference();
        T* old = m_pObject;
        m_pObject = object;
        if (old)
            old->DropReference();
        return *this;
    }
    NiRefPtr& operator=(const NiRefPtr& other) { return *this = other.m_pObject; }
    NiRefPtr& operator=(NiRefPtr&& other) noexcept
    {
        if (this != &other)
        {
            T* old = m_pObject;
            m_pObject = other.m_pObject;
            other.m_pObject = nullptr;
            if (old)
                old->DropReference();
        }
        return *this;
    }

    operator T*() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    T* operator->() const { return m_pObject; }
    T* Get() const { return m_pObject; }

private:
    T* m_pObject = nullptr;
};
