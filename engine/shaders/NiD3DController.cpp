/*
 * Opens the controller's key range to all finite float times.
 */
#include "engine/shaders/NiD3DController.h"

NI_IMPLEMENT_CLASS_INFO(NiD3DController, NiTimeController)

NiD3DController::NiD3DController()
{
    m_fLoKeyTime = -3.4028235e38f;
    m_fHiKeyTime = 3.4028235e38f;
}
