#pragma once
// A registration for animator events: event type, sequence code (-1 = every sequence)
// and, for text keys, the key name. Shared by an animator and its clones.
#include <cstdint>
#include <string>

#include "engine/main/NiRefObject.h"

class NiAnimatorCallback : public NiRefObject
{
public:
    enum EventType : std::uint32_t
    {
        ACTIVATED = 0,
        DEACTIVATED = 1,
        TEXT_KEY = 2,
        END = 3,
    };
    static constexpr std::int32_t kAnyCode = -1;

    NiAnimatorCallback(std::uint32_t type, std::int32_t code, const char* name)
        : m_uiType(type), m_iCode(code), m_bHasName(name != nullptr), m_kName(name ? name : "")
    {
    }

    const char* GetName() const { return m_bHasName ? m_kName.c_str() : nullptr; }

    std::uint32_t m_uiType;
    std::int32_t m_iCode;
    bool m_bHasName;
    std::string m_kName;
};
