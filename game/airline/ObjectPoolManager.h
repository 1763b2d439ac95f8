#pragma once
// Fixed slots for objects that must not move while they live: chunks of N slots, each with a
// queue of released slots and a mark below which every slot has been handed out once. Taking
// prefers a released slot, then the first chunk's unused one, and adds a chunk only when all
// are full; the pool never shrinks until it is discarded. The owner constructs in the slot it
// takes and releases through the pool, which destroys in place.
#include <cstddef>
#include <deque>
#include <memory>
#include <new>
#include <utility>

#include "base/utils/Types.h"

template <class T, std::size_t N> class ObjectPoolManager
{
    static_assert(N > 0 && N <= 0xffff, "slot numbers are 16-bit");

public:
    ObjectPoolManager() = default;
    ObjectPoolManager(const ObjectPoolManager&) = delete;
    ObjectPoolManager& operator=(const ObjectPoolManager&) = delete;
    virtual ~ObjectPoolManager() = default;

    std::size_t GetChunkCount() const { return m_Chunks.size(); }
    // The chunk's high-water mark; 0 for a chunk that does not exist.
    std::size_t GetChunkMark(std::size_t chunk) const { return chunk < m_Chunks.size() ? m_Chunks[chunk]->mark : 0; }

protected:
    // Constructs a T from the arguments in a free slot.
    template <class... Args> T* Construct(Args&&... args)
    {
        return new (TakeSlot()) T(std::forward<Args>(args)...);
    }

    // Destroys an object of the pool in place and frees its slot; anything else is left alone.
    void Release(T* object)
    {
        for (const std::unique_ptr<Chunk>& chunk : m_Chunks)
        {
            T* first = chunk->Slot(0);
            if (object < first || object >= first + N)
                continue;
            const uint16 slot = static_cast<uint16>(object - first);
            if (slot + 1u == chunk->mark)
                --chunk->mark;
            else
                chunk->released.push_back(slot);
            object->~T();
            return;
        }
    }

    // Drops every chunk; the owner has destroyed the live objects first.
    void DiscardPool() { m_Chunks.clear(); }

private:
    struct Chunk
    {
        alignas(T) unsigned char storage[N * sizeof(T)];
        std::deque<uint16> released;
        std::size_t mark = 0;
        T* Slot(std::size_t i) { return reinterpret_cast<T*>(storage) + i; }
    };

    void* TakeSlot()
    {
        for (const std::unique_ptr<Chunk>& chunk : m_Chunks)
            if (!chunk->released.empty())
            {
                const uint16 slot = chunk->released.front();
                chunk->released.pop_front();
                return chunk->Slot(slot);
            }
        for (const std::unique_ptr<Chunk>& chunk : m_Chunks)
            if (chunk->mark < N)
                return chunk->Slot(chunk->mark++);
        m_Chunks.push_back(std::make_unique<Chunk>());
        Chunk& chunk = *m_Chunks.back();
        chunk.mark = 1;
        return chunk.Slot(0);
    }

    STDvector<std::unique_ptr<Chunk>> m_Chunks;
};
