/*
 * Keeps a file-local pointer to the newest instance; destroying an older instance leaves that
 * pointer alone.
 */
#include "engine/main/NiSingletonBase.h"

namespace
{
NiSingletonBase* g_instance = nullptr;
}

NiSingletonBase::NiSingletonBase()
{
    g_instance = this;
}

NiSingletonBase::~NiSingletonBase()
{
    if (g_instance == this)
        g_instance = nullptr;
}

NiSingletonBase* NiSingletonBase::GetInstance()
{
    return g_instance;
}
