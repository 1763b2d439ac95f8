#pragma once
// An event the objectives of running quests wait for, told apart by its type code.
#include "base/utils/Types.h"

class ObjectiveEvent
{
public:
    explicit ObjectiveEvent(uint32 type) : m_uType(type) {}
    virtual ~ObjectiveEvent() = default;

    uint32 GetType() const { return m_uType; }

private:
    uint32 m_uType;
};
