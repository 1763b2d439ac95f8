/*
 * Gives render properties their controller updates, text helpers and flag loading. For old files
 * the flags word travels through the stream object: LoadBinary puts it there and LoadFlags picks
 * it up, so a class must call the base LoadBinary before LoadFlags.
 */
#include "engine/main/NiProperty.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiProperty, NiObjectNET)

namespace
{
constexpr std::uint32_t kLastOldFlagsVersion = NiSceneStream::MakeVersion(10, 0, 1, 1);
} // namespace

NiProperty::NiProperty() = default;

NiProperty::~NiProperty() = default;

void NiProperty::Update(float time)
{
    // The next link is read after Update returns, so a controller must still exist by then.
    for (NiTimeController* controller = GetControllers(); controller; controller = controller->GetNext())
        controller->Update(time);
}

bool NiProperty::HasOldFlags(const NiSceneStream& stream)
{
    return stream.GetVersion() <= kLastOldFlagsVersion;
}

void NiProperty::LoadBinary(NiSceneStream& stream)
{
    NiObjectNET::LoadBinary(stream);
    if (HasOldFlags(stream))
    {
        std::uint16_t flags = 0;
        stream.ReadU16(flags);
        stream.SetOldPropertyFlags(flags);
    }
}

std::uint16_t NiProperty::LoadFlags(NiSceneStream& stream, std::uint16_t oldMask)
{
    // Nothing is read from the file here; an old word of 0x0015 with mask 0x0001 gives 1.
    if (HasOldFlags(stream))
        return static_cast<std::uint16_t>(stream.GetOldPropertyFlags() & oldMask);
    std::uint16_t flags = 0;
    // Newer files hold this word only for classes that call LoadFlags, and it is returned
    // unmasked.
    stream.ReadU16(flags);
    return flags;
}

char* NiProperty::EnumViewerString(const char* label, std::uint32_t value, const char* const* names,
                                   std::uint32_t count)
{
    // The value is unsigned, so a negative one converted to it also falls past the table.
    return NiFormatViewerString("%s = %s", label, value < count ? names[value] : "UNKNOWN");
}

void NiProperty::DescribeFields(NiViewerStringArray& strings) const
{
    NiObjectNET::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiProperty"));
}
