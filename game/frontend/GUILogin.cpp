#include "game/frontend/GUILogin.h"

GUILogin* GUILOGIN()
{
    return GUILogin::Instance();
}
