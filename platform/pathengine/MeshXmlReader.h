#pragma once
// Reads the "xml" mesh text: <mesh><mesh3D><verts><vert x y z/>...</verts><tris><tri
// edgeNStartVert edgeNStartZ edgeNConnection surfaceType/>...</tris></mesh3D></mesh>.
// Connections are taken from shared edges, so the connection attributes are not needed.
// Reads only within the given length; never needs a terminating zero.
#include <cstdint>
#include <string>

#include "platform/pathengine/MeshContent.h"

class MeshXmlReader
{
public:
    static bool read(const char* text, std::uint32_t size, MeshContent& out, std::string& error);
};
