/*
 * Supplies the AIHost defaults that need more than a header line, and the free functions that
 * forward to AIHost::Get(). The forwarders use its result untested, so they rely on it not being
 * null.
 */
#include "base/ai/AIHost.h"

#include "base/gameobject/GameObject.h"
#include "base/utils/Callback.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/PathEngineRoot.h"

bool AIHost::RegisterCallback(const String& /*name*/, EventCallback* callback, int32 /*type*/, int32 /*key*/,
                              int32 /*modifier*/, uint16 /*interval*/, uint16 /*level*/)
{
    if (callback)
        FreeCallback(callback);
    return false;
}

bool AIHost::HasStoredPath(const GameObjectPtr& object)
{
    // A stored path of a single point counts as none.
    PathEnginePath* path = object->GetPath();
    return path && path->size() > 1;
}

bool AIHost::OpenPathLibrary(iErrorHandler* handler, PathEngineRoot*& root)
{
    // Made once and kept for the process, as a loaded library keeps its root.
    static PathEngineRoot* s_root = CreatePathEngineRoot(handler);
    // An existing root still reports to an earlier caller's handler, so each call points it at the
    // current one.
    if (s_root)
        s_root->setErrorHandler(handler);
    root = s_root;
    // True even when root is null, so the caller has to test root as well.
    return true;
}

float AISecondsPerTick()
{
    return AIHost::Get()->GetSecondsPerTick();
}

void AILogAction(const String& text)
{
    AIHost::Get()->LogAction(text);
}

bool AIRegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                        uint16 interval, uint16 level)
{
    return AIHost::Get()->RegisterCallback(name, callback, type, key, modifier, interval, level);
}

bool AIUnregisterCallback(int32 type, const String& name)
{
    return AIHost::Get()->UnregisterCallback(type, name);
}
