/*
 * Builds the list of resolutions on offer and settles the width and height to start with. The
 * display modes are the yardstick: loading takes a listed pair only when a mode has exactly that
 * size, so trimming the modes to the display has to come before loading to have an effect on it.
 * The fallback choice and the fit to the display then work on the loaded list and write the chosen
 * size. The free functions at the end translate texture filter and multisample settings between
 * names and numbers.
 */
#include "base/application/AppConfig.h"

#include <cstdint>
#include <vector>

#include "base/gameobject/ValueConversion.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"

namespace
{
const char16_t* const kLogSource = u"Source\\AppConfig";

// Offered when the adapter reported no display mode at all.
constexpr uint32 kBuiltInResolutions[][2] = {{800, 600}, {1024, 768}};

// The items of the parameter "resolutions" of the first data folder whose entry loads;
// false when no data folder holds the entry.
bool ReadResolutionEntry(const WStringList& dataFolders, STDvector<uint32>& numbers)
{
    // The first folder whose entry opens decides alone, even if it lacks the parameter; numbers
    // then stays empty and the caller reports a wrong count.
    for (const WString& folder : dataFolders)
    {
        IniFile entry(false);
        if (!entry.Open(folder + u"\\config\\resolution.ini", false, false, false))
            continue;
        // Parameter names are data names: any case in the file.
        entry.SetSection("");
        String key;
        while (entry.NextKey(key))
            if (ToLowerAZ(key) == "resolutions")
                for (const String& item : entry.GetItems())
                    numbers.push_back(FromString<uint32>(item));
        return true;
    }
    return false;
}
} // namespace

bool AppConfig::HasDisplayMode(uint32 width, uint32 height) const
{
    for (const Resolution& mode : m_displayModes)
        if (mode.width == width && mode.height == height)
            return true;
    return false;
}

void AppConfig::AppendFirstDisplayMode()
{
    if (!m_displayModes.empty())
    {
        // The whole mode is copied, multisample types included, so SelectFallbackResolution can
        // prefer it over plain pairs.
        m_resolutions.push_back(m_displayModes.front());
        return;
    }
    ErrorAt(kLogSource, __LINE__)->Error(u"No display mode known, offering 800x600 and 1024x768");
    for (const auto& size : kBuiltInResolutions)
        m_resolutions.push_back(Resolution{{}, size[0], size[1]});
}

bool AppConfig::LoadResolutions(const WStringList& dataFolders)
{
    STDvector<uint32> numbers;
    const char16_t* error = nullptr;
    // One odd number rejects the whole list: 800, 600, 1024 yields no pair at all, not 800x600.
    if (!ReadResolutionEntry(dataFolders, numbers))
        error = u"Resolution.ini not found!";
    else if (numbers.size() < 2 || numbers.size() % 2 != 0)
        error = u"Resolution.ini: The number of resolution arguments must NOT be odd or < 2!";

    if (!error)
    {
        bool added = false;
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        {
            // Sizes must match exactly: with modes 800x600 and 1280x1024, a listed 1024x768 is
            // dropped.
            if (!HasDisplayMode(numbers[i], numbers[i + 1]))
                continue;
            m_resolutions.push_back(Resolution{{}, numbers[i], numbers[i + 1]});
            ErrorAt(kLogSource, 71)->ConsoleFormat(u"Added resolution #*#", numbers[i], numbers[i + 1]);
            added = true;
        }
        if (!added)
            AppendFirstDisplayMode();
        return true;
    }

    ErrorAt(kLogSource, 90)->Error(error);
    bool added = false;
    for (const auto& size : kBuiltInResolutions)
        if (HasDisplayMode(size[0], size[1]))
        {
            m_resolutions.push_back(Resolution{{}, size[0], size[1]});
            added = true;
        }
    if (!added)
        AppendFirstDisplayMode();
    return true;
}

void AppConfig::SelectFallbackResolution()
{
    if (m_resolutions.empty())
    {
        m_iWidth = static_cast<int32>(kBuiltInResolutions[0][0]);
        m_iHeight = static_cast<int32>(kBuiltInResolutions[0][1]);
        return;
    }
    const Resolution* chosen = &m_resolutions.front();
    // Searched from the back, so the last entry with multisample types wins; without one, chosen
    // stays at the front entry.
    for (auto it = m_resolutions.rbegin(); it != m_resolutions.rend(); ++it)
        if (!it->multisampleTypes.empty())
        {
            chosen = &*it;
            break;
        }
    m_iWidth = static_cast<int32>(chosen->width);
    m_iHeight = static_cast<int32>(chosen->height);
}

bool AppConfig::Fits(const Resolution& size) const
{
    return size.width <= m_uDisplayWidth && size.height <= m_uDisplayHeight;
}

bool AppConfig::DisplayKnown() const
{
    return m_uDisplayWidth > 0 && m_uDisplayHeight > 0;
}

void AppConfig::KeepModesThatFit()
{
    // With an unknown size of 0x0 no real mode would fit, and the list would be emptied.
    if (DisplayKnown())
        std::erase_if(m_displayModes, [this](const Resolution& mode) { return !Fits(mode); });
}

bool AppConfig::FitToDisplay()
{
    if (!DisplayKnown())
        return false;
    std::erase_if(m_resolutions, [this](const Resolution& resolution) { return !Fits(resolution); });
    // Keeps the list filled, which the front() below relies on.
    if (m_resolutions.empty())
        m_resolutions.push_back(Resolution{{}, m_uDisplayWidth, m_uDisplayHeight});
    const Resolution chosen{{}, static_cast<uint32>(m_iWidth), static_cast<uint32>(m_iHeight)};
    // A width or height of 0 would pass Fits, so both are checked for being positive first.
    if (m_iWidth > 0 && m_iHeight > 0 && Fits(chosen))
        return false;
    // The largest by area; of equals, the later one, as the fallback prefers later ones.
    const Resolution* largest = &m_resolutions.front();
    // Areas are compared in 64 bits, as a 32-bit product could wrap. 1280x720 and 1024x900 both
    // give 921600, so the later of them is taken.
    for (const Resolution& resolution : m_resolutions)
        if (uint64_t{resolution.width} * resolution.height >= uint64_t{largest->width} * largest->height)
            largest = &resolution;
    // Logged before the assignment below, while the members still hold the rejected size.
    ErrorAt(kLogSource, __LINE__)
        ->ConsoleFormat(u"Resolution #x# is larger than the display (#x#), #x# is used", m_iWidth, m_iHeight,
                        m_uDisplayWidth, m_uDisplayHeight, largest->width, largest->height);
    m_iWidth = static_cast<int32>(largest->width);
    m_iHeight = static_cast<int32>(largest->height);
    return true;
}

const WString& RootFolderName()
{
    static const WString s_root(u".");
    return s_root;
}

int32 TextureFilterFromName(const String& name)
{
    const String lower = ToLowerAZ(name);
    if (lower == "trilinear")
        return 2;
    if (lower == "none")
        return 0;
    // "bilinear" has no test of its own and ends here with the unknown names.
    return 1;
}

String MultisampleName(int32 type)
{
    if (type == 1)
        return "simple";
    if (type >= 2 && type <= 16)
        return ToString(type) + "x";
    return "none";
}

int32 MultisampleTypeFromName(const String& name)
{
    // Compares against the generated names, so both directions stay in step: "8x" gives 8, while
    // "8X", "17x" and "none" match nothing and give 0.
    for (int32 type = 1; type <= 16; ++type)
        if (name == MultisampleName(type))
            return type;
    return 0;
}

uint32 MultisampleFlag(int32 type)
{
    // Type 1 becomes the top bit alone, which keeps it distinct from the plain values 2 to 16.
    if (type == 1)
        return 0x80000000u;
    if (type >= 2 && type <= 16)
        return static_cast<uint32>(type);
    return 0;
}
