/*
 * Keeps a library's description by counted reference, and one text shared by the whole process
 * rather than held per library.
 */
#include "engine/shaders/NiD3DShaderLibraryBase.h"

#include "engine/shaders/NiD3DUtility.h"

namespace
{
char* g_pcSharedText = nullptr;
}

void NiD3DShaderLibraryBase::SetLibraryInfo(NiShaderLibraryInfo* info)
{
    if (info != m_spInfo)
        m_spInfo = info;
}

void NiD3DShaderLibraryBase::SetSharedText(const char* text)
{
    SetOwnedText(g_pcSharedText, text);
}

const char* NiD3DShaderLibraryBase::GetSharedText()
{
    return g_pcSharedText;
}
