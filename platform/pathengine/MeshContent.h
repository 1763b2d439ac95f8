#pragma once
// A mesh as read from text or lists, before it is checked and indexed.
#include <cmath>
#include <cstdint>
#include <vector>

struct MeshContent
{
    struct Vertex
    {
        std::int64_t x = 0, y = 0;
        float z = 0.0f;
    };
    struct Face
    {
        std::int32_t vertex[3] = {0, 0, 0};
        // A corner height of NaN takes the vertex's height.
        float cornerZ[3] = {NAN, NAN, NAN};
        std::int32_t surfaceType = 0;
    };
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
};
