/*
 * Defines the protected destructor; it is virtual for the derived classes' sake.
 */
#include "platform/pathengine/iPath.h"

iPath::~iPath() = default;
