#pragma once
// The player's camera control: chasing, looking at and following objects. So far its
// start-up and shutdown, recorded ("DirectCameraControllerImpl::Initialize"), its
// enabled switch, and the object it follows and the node it looks at, kept until the
// camera's moves come.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class DirectCameraControllerImpl : public Singleton<DirectCameraControllerImpl>
{
public:
    bool Initialize();
    void Shutdown();

    void SetInteractor(uint32 objectId) { m_uInteractorId = objectId; }
    void SetLookAt(uint32 objectId, const String& node)
    {
        m_uLookAtId = objectId;
        m_sLookAtNode = node;
    }

    bool m_bEnabled = false;
    uint32 m_uInteractorId = 0;
    uint32 m_uLookAtId = 0;
    String m_sLookAtNode;
};

DirectCameraControllerImpl* DIRECTCAMERACONTROLLER();
