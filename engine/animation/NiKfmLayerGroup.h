#pragma once
// A named group of layered sequences of a KFM document (kept for callers; the character
// animator does not read them).
#include <cstdint>
#include <string>
#include <vector>

struct NiKfmLayer
{
    std::int32_t m_iCode;
    std::uint32_t m_uiPriority;
    float m_fWeight = 1.0f;
    float m_fEaseIn = 0.0f;
    float m_fEaseOut = 0.0f;
    // -2 = none.
    std::int32_t m_iSyncCode = -2;
};

class NiKfmLayerGroup
{
public:
    NiKfmLayerGroup(std::int32_t id, std::string name) : m_iID(id), m_kName(std::move(name)) {}

    std::int32_t m_iID;
    // Empty = none.
    std::string m_kName;
    std::vector<NiKfmLayer> m_kLayers;
};
