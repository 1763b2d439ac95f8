/*
 * Defines the abstract controller's virtual destructor, which every derived controller's
 * destructor calls.
 */
#include "base/gameobject/GameObjectController.h"

GameObjectController::~GameObjectController() = default;
