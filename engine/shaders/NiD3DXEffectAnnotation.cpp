/*
 * Reads one annotation into plain fields, starting from a reset object so that nothing from an
 * earlier read remains.
 */
#include "engine/shaders/NiD3DXEffectAnnotation.h"

#include <strings.h>

bool NiD3DXEffectAnnotation::Equals(const char* text, const char* word)
{
    return text && word && strcasecmp(text, word) == 0;
}

bool NiD3DXEffectAnnotation::Read(ID3DXBaseEffect* effect, D3DXHANDLE object, std::uint32_t index)
{
    *this = NiD3DXEffectAnnotation();
    D3DXHANDLE annotation = effect ? effect->GetAnnotation(object, index) : nullptr;
    D3DXPARAMETER_DESC desc;
    if (!annotation || FAILED(effect->GetParameterDesc(annotation, &desc)) || !desc.Name)
        return false;
    // The name and text point into memory of the effect and must not be used after it is released.
    m_pcName = desc.Name;
    if (desc.Type == D3DXPT_STRING && FAILED(effect->GetString(annotation, &m_pcText)))
        m_pcText = nullptr;
    m_bIsBool = desc.Type == D3DXPT_BOOL && SUCCEEDED(effect->GetBool(annotation, &m_bFlag));
    m_bIsInt = desc.Type == D3DXPT_INT && SUCCEEDED(effect->GetInt(annotation, &m_iNumber));
    // An integer annotation is read twice, as an integer and as a vector, so both flags can be
    // set.
    m_bIsNumber = (desc.Type == D3DXPT_FLOAT || desc.Type == D3DXPT_INT) &&
                  SUCCEEDED(effect->GetVector(annotation, &m_kNumbers));
    return true;
}
