/*
 * Runs the batch routines that transform, normalise and add arrays of points, and compares them
 * with results worked out by hand. The generic and scaled transforms get the same input and must
 * agree with each other and with TransformPoints. Zero vectors, an empty count and a stride that
 * skips elements cover the edges.
 */
#include <gtest/gtest.h>

#include "engine/main/NiBatchMath.h"
#include "engine/main/NiPlacement.h"

TEST(NiBatchMathTest, BothTransformImplementationsAgree)
{
    // The scale applies before the translation: (1, 1, 1) doubles to (2, 2, 2), and moving it by 1
    // along x gives (3, 2, 2).
    const NiPlacement placement(NiRotMatrix::IDENTITY, NiPoint3(1.0f, 0.0f, 0.0f), 2.0f);
    const NiPoint3 in[] = {{1.0f, 1.0f, 1.0f}};
    for (NiBatchMath::TransformFunction transform :
         {&NiBatchMath::TransformPointsGeneric, &NiBatchMath::TransformPointsScaled, NiBatchMath::TransformPoints})
    {
        NiPoint3 out[1];
        transform(1, in, out, placement);
        EXPECT_EQ(NiPoint3(3.0f, 2.0f, 2.0f), out[0]);
        // A count of 0 leaves the output alone.
        NiPoint3 untouched(9.0f, 9.0f, 9.0f);
        transform(0, in, &untouched, placement);
        EXPECT_EQ(NiPoint3(9.0f, 9.0f, 9.0f), untouched);
    }
    NiRotMatrix rotation;
    rotation.SetRotationZ(0.7f);
    const NiPlacement turned(rotation, NiPoint3(), 3.0f);
    NiPoint3 generic[1], scaled[1];
    NiBatchMath::TransformVectorsGeneric(1, in, generic, turned);
    NiBatchMath::TransformVectorsScaled(1, in, scaled, turned);
    // Vectors take the rotation alone: turned has scale 3, yet the result is the plain rotated
    // input.
    EXPECT_EQ(rotation * in[0], generic[0]);
    EXPECT_EQ(generic[0], scaled[0]);
    EXPECT_GE(NiBatchMath::GetProcessorKind(), 0);
}

TEST(NiBatchMathTest, TableNormalisationAndStride)
{
    NiPoint3 vectors[] = {{3.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 7.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}};
    // Stride 24 touches every other vector.
    NiBatchMath::NormalizeVectors(vectors, 2, 24);
    // (3, 4, 0) has length 5, so it becomes (0.6, 0.8, 0); the wide tolerance allows for the
    // table's approximation.
    EXPECT_NEAR(0.6f, vectors[0].x, 4e-3f);
    EXPECT_NEAR(0.8f, vectors[0].y, 4e-3f);
    EXPECT_EQ(NiPoint3(0.0f, 0.0f, 7.0f), vectors[1]);
    EXPECT_EQ(NiPoint3(0.0f, 0.0f, 0.0f), vectors[2]);

    NiPoint3 many[5] = {{0, 0, 2}, {0, 3, 0}, {4, 0, 0}, {0, 0, 0}, {0, 0, 9}};
    NiBatchMath::NormalizeVectors(many, 5, sizeof(NiPoint3));
    for (int i : {0, 1, 2, 4})
        EXPECT_NEAR(1.0f, many[i].Length(), 1e-2f) << i;
    EXPECT_EQ(NiPoint3::ZERO, many[3]);

    NiPoint3 sum[] = {{1, 1, 1}, {0, 0, 0}};
    const NiPoint3 add[] = {{1, 2, 3}, {4, 5, 6}};
    NiBatchMath::AddScaled(sum, 0.5f, add, 2);
    EXPECT_EQ(NiPoint3(1.5f, 2.0f, 2.5f), sum[0]);
    EXPECT_EQ(NiPoint3(2.0f, 2.5f, 3.0f), sum[1]);
}
