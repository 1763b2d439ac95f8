#include "engine/main/NiTriBasedGeom.h"

NI_IMPLEMENT_CLASS_INFO(NiTriBasedGeom, NiGeometry)

NiTriBasedGeom::NiTriBasedGeom() = default;

NiTriBasedGeom::~NiTriBasedGeom() = default;
