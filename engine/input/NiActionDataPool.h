#pragma once
// Recycles action records: blocks of records (the first holds 8, each further block twice the
// one before) and an array of the free ones. Returning a record that is already free changes
// nothing.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/input/NiActionData.h"

class NiActionDataPool
{
public:
    static constexpr std::size_t kFirstBlockSize = 8;

    NiActionDataPool() = default;
    ~NiActionDataPool();
    NiActionDataPool(const NiActionDataPool&) = delete;
    NiActionDataPool& operator=(const NiActionDataPool&) = delete;

    // A fresh record; a new block when none is free.
    NiActionData* Take();
    void Return(NiActionData* record);

    std::size_t GetFreeCount() const { return m_kFree.size(); }
    std::size_t GetCapacity() const;

private:
    struct Block
    {
        std::unique_ptr<NiActionData[]> records;
        std::size_t size = 0;
        std::unique_ptr<Block> next; // the chain is freed block by block
    };

    // Index of record in the free array, appended when it is not there yet.
    std::size_t AddUnique(NiActionData* record);
    void Grow();

    std::unique_ptr<Block> m_pkBlocks;
    std::size_t m_uiNextBlockSize = kFirstBlockSize;
    std::vector<NiActionData*> m_kFree;
};
