/*
 * Defines the protected destructor, which keeps delete on an iMesh from compiling for holders.
 */
#include "platform/pathengine/iMesh.h"

iMesh::~iMesh() = default;
