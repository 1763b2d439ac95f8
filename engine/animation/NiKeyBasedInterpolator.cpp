#include "engine/animation/NiKeyBasedInterpolator.h"

#include <cfloat>

#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiKeyBasedInterpolator, NiInterpolator)

void NiKeyBasedInterpolator::GetTimeSpan(float& begin, float& end) const
{
    begin = FLT_MAX;
    end = -FLT_MAX;
    // Rotations of XYZ keys span the times of their axes.
    for (std::uint16_t channel = 0; channel < ChannelCount(); ++channel)
        NiKeyRegistry::ExtendTimeSpan(ChannelKeyType(channel), ChannelKeys(channel), ChannelKeyCount(channel),
                                      ChannelKeySize(channel), begin, end);
    if (begin == FLT_MAX && end == -FLT_MAX)
        begin = end = 0.0f;
}

void NiKeyBasedInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiKeyBasedInterpolator"));
}

void NiKeyBasedInterpolator::CopyMembers(NiKeyBasedInterpolator* clone, NiCloneContext& context)
{
    NiInterpolator::CopyMembers(clone, context);
}
