#pragma once
// One annotation of an effect parameter or technique, read in every form the effect
// library asks of annotations: text, integer, flag or up to four numbers.
#include <cstdint>

#include "platform/d3d9/D3DX9Effect.h"

class NiD3DXEffectAnnotation
{
public:
    // False, with nothing read, when the object has no such annotation.
    bool Read(ID3DXBaseEffect* effect, D3DXHANDLE object, std::uint32_t index);
    // The annotation's name compared without case.
    bool Is(const char* word) const { return Equals(m_pcName, word); }
    // Null never equals.
    static bool Equals(const char* text, const char* word);

    const char* m_pcName = nullptr;
    // Set for a string annotation.
    const char* m_pcText = nullptr;
    bool m_bIsBool = false;
    bool m_bFlag = false;
    bool m_bIsInt = false;
    std::int32_t m_iNumber = 0;
    // Integer and float annotations, as a vector.
    bool m_bIsNumber = false;
    D3DXVECTOR4 m_kNumbers;
};
