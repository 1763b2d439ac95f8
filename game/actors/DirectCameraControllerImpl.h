#pragma once
// The player's camera control: chasing, looking at and following objects. So far its
// start-up and shutdown, which switch it on and off, its enabled
// switch and the objects it follows and looks at.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class DirectCameraControllerImpl : public Singleton<DirectCameraControllerImpl>
{
public:
    bool Initialize();
    void Shutdown();
    // The camera follows that object.
    void SetInteractor(uint32 id) { m_uInteractorId = id; }
    // The camera looks at the node of that object (the object itself for no node).
    void SetLookAt(uint32 id, const String& node)
    {
        m_uLookAtId = id;
        m_sLookAtNode = node;
    }

    // 0 stops chasing; the chase modes come with the camera's issue.
    void SetChaseMode(int32 mode) { m_iChaseMode = mode; }

    bool m_bEnabled = false;
    int32 m_iChaseMode = 0;
    uint32 m_uInteractorId = 0;
    uint32 m_uLookAtId = 0;
    String m_sLookAtNode;
};

DirectCameraControllerImpl* DIRECTCAMERACONTROLLER();
