#pragma once
// One sequence of a KFM document: its event code, name, KF file and the sequence's
// number among the file's top-level objects, with the transitions leaving it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/NiCodeMap.h"
#include "engine/animation/NiKfmTransition.h"

class NiKfmSequenceDesc
{
public:
    NiKfmSequenceDesc(std::int32_t code, std::string name, std::string file, std::uint32_t index)
        : m_iCode(code), m_kName(std::move(name)), m_kFile(std::move(file)), m_uiAnimIndex(index)
    {
    }

    std::int32_t m_iCode;
    // Empty = none.
    std::string m_kName;
    std::string m_kFile;
    std::uint32_t m_uiAnimIndex;
    // Destination code -> transition; the document's shared transitions are shared here.
    NiCodeMap<std::shared_ptr<NiKfmTransition>> m_kTransitions;
};
