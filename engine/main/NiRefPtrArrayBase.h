#pragma once
// NiPtrArrayBase whose entries are reference-counted engine objects: the array holds
// one reference per entry and drops them (last to first) when destroyed.
#include "engine/main/NiPtrArrayBase.h"

class NiRefPtrArrayBase : public NiPtrArrayBase
{
public:
    NiRefPtrArrayBase(std::uint32_t capacity, std::uint32_t growBy) : NiPtrArrayBase(capacity, growBy) {}
    ~NiRefPtrArrayBase() override;

protected:
    void Retain(void* value) override;
    void Release(void* value) override;
};
