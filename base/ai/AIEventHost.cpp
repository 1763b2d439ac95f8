/*
 * Routes the AI's event-system calls through one process-wide host pointer, with a fallback answer
 * while it is null. The pointer is borrowed: nothing here deletes a host, so whoever installed it
 * clears it before destroying it.
 */
#include "base/ai/AIEventHost.h"

namespace
{
AIEventHost* s_pAIEventHost = nullptr;
constexpr float kDefaultSecondsPerTick = 0.02f;
} // namespace

void SetAIEventHost(AIEventHost* host)
{
    s_pAIEventHost = host;
}

AIEventHost* GetAIEventHost()
{
    return s_pAIEventHost;
}

float AISecondsPerTick()
{
    return s_pAIEventHost ? s_pAIEventHost->GetSecondsPerTick() : kDefaultSecondsPerTick;
}

void AILogAction(const String& text)
{
    if (s_pAIEventHost)
        s_pAIEventHost->LogAction(text);
}

bool AIRegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                        uint16 interval, uint16 level)
{
    if (s_pAIEventHost)
        return s_pAIEventHost->RegisterCallback(name, callback, type, key, modifier, interval, level);
    // The caller has given the callback away, so with no host to take it, it would leak.
    if (callback)
        FreeCallback(callback);
    return false;
}

bool AIUnregisterCallback(int32 type, const String& name)
{
    return s_pAIEventHost && s_pAIEventHost->UnregisterCallback(type, name);
}
