#pragma once
// Components of one class handed out from blocks of 100 made ahead, for lists that are
// rebuilt often: a reset makes every component available again without destroying any,
// so a list refilled with no more rows than before allocates nothing. The pool owns its
// components (their parents never delete them) and frees them with itself.
#include <cstddef>
#include <type_traits>

#include "base/utils/Types.h"

namespace gui
{
class Container;

template <class T> class ComponentPool
{
public:
    static constexpr std::size_t kBlock = 100;

    ComponentPool() = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;
    ~ComponentPool()
    {
        for (T* component : m_components)
            delete component;
    }

    // The next free component; a new block is made when all are in use.
    T* Take()
    {
        if (m_used == m_components.size())
            Grow();
        return m_components[m_used++];
    }
    void Reset() { m_used = 0; }
    std::size_t GetUsed() const { return m_used; }
    std::size_t GetSize() const { return m_components.size(); }
    T* Get(std::size_t index) const { return index < m_used ? m_components[index] : nullptr; }

private:
    void Grow()
    {
        m_components.reserve(m_components.size() + kBlock);
        for (std::size_t i = 0; i < kBlock; ++i)
        {
            T* component;
            if constexpr (std::is_default_constructible_v<T>)
                component = new T();
            else
                component = new T(static_cast<Container*>(nullptr));
            component->m_bOwnedByParent = false;
            m_components.push_back(component);
        }
    }

    STDvector<T*> m_components;
    std::size_t m_used = 0;
};
} // namespace gui
