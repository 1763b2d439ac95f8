/*
 * Passes each noted step to the one sink installed last, if any.
 */
#include "base/graphics/DrawStepTrace.h"

namespace drawsteps
{
namespace
{
Sink g_pDrawStepSink = nullptr;
}

void SetSink(Sink sink)
{
    g_pDrawStepSink = sink;
}

void Note(const char* step)
{
    if (g_pDrawStepSink)
        g_pDrawStepSink(step);
}
} // namespace drawsteps
