#include "base/ai/cPartitionedSquare.h"

std::int32_t cPartitionedSquare::FaceVertexIndex(std::int32_t face, std::int32_t corner) const
{
    const std::int32_t n = m_iDivisions;
    if (n <= 0)
        return 0;
    const std::int32_t square = face / 2;
    // Vertices run in columns of n + 1, so the square's first vertex skips one per column.
    const std::int32_t base = square + square / n;
    const std::int32_t odd[3] = {0, 1, n + 2};
    const std::int32_t even[3] = {0, n + 2, n + 1};
    const std::int32_t k = corner < 0 || corner > 2 ? 0 : corner;
    return base + (face % 2 != 0 ? odd[k] : even[k]);
}
