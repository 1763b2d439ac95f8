#pragma once
// Markers, light rays and name plates over objects. Until they come it has no entries and
// draws nothing. It lives in heap 0.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/AllocObject.h"
#include "base/utils/Types.h"

class IndicationSystem : public AllocObject<0>
{
public:
    // Activates a marker object (with its attachments when recursive); set by the game.
    // Process-wide, so that it holds for every indication system the graphics start.
    using ActivationHook = void (*)(GameObjectPtr object, bool recursive);
    static inline ActivationHook s_pActivateObject = nullptr;

    bool Initialize(const WString& /*name*/, const WString& /*objectName*/) { return true; }
    void RemoveIndications(uint32 /*objectId*/) {}
    // The entry of that name; -1 when there is none.
    int32 FindEntry(const String& /*name*/) const { return -1; }

    // How marker objects come and go as game objects; the game installs both at start-up.
    // Without them no marker object is made.
    using CreateObjectHook = void (*)(GameObjectPtr* out, const WString& name, const WString& folder,
                                      uint32 id, uint32 linkedId);
    using DestroyObjectHook = void (*)(uint32 id);
    CreateObjectHook m_pCreateObject = nullptr;
    DestroyObjectHook m_pDestroyObject = nullptr;
};
