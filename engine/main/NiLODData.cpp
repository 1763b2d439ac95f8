/*
 * Gives the abstract level-of-detail base its class info and destructor.
 */
#include "engine/main/NiLODData.h"

NI_IMPLEMENT_CLASS_INFO(NiLODData, NiObject)

NiLODData::~NiLODData() = default;
