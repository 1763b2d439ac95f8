/*
 * Chooses what the next renderer sits on, makes it from a bundle of arguments, and rewrites
 * transcript lines so that runs can be compared. Profile and device choice are process-wide, so
 * they are made before Create is called. Both switches end in ResetDisplayFormats, which shuts the
 * library down first and then lists the display formats again.
 */
#include "RendererTestSupport.h"

#include <cctype>
#include <map>

#include "platform/d3d9/DeviceChoice.h"

namespace rendertest
{
void UseProfile(const D3DCapabilityProfile& profile)
{
    d3d9::SetCapabilityProfile(profile);
    ResetDisplayFormats();
}

void ResetDisplayFormats()
{
    NiDX9Renderer::LibraryShutdown();
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
        NiDX9Renderer::AddDisplayFormat(format);
}

bool UseOpenGLDevice(std::string& why)
{
    if (!d3d9::UseOpenGL(nullptr, &why))
    {
        d3d9::UseRecordingDevice();
        return false;
    }
    ResetDisplayFormats();
    return true;
}

NiRefPtr<NiDX9Renderer> Create(const Arguments& a)
{
    return NiDX9Renderer::Create(a.width, a.height, a.flags, nullptr, nullptr, a.adapter, a.deviceType,
                                 a.frameBufferFormat, a.depthStencilFormat, a.presentationInterval, a.swapEffect,
                                 a.frameBufferMode, a.backBufferCount, a.refreshRate);
}

// Both maps outlive the loop over the lines, so an object keeps its new name throughout, and each
// kind counts from 0 on its own: "TEX4 SURF9 TEX7 TEX4" becomes "TEX#0 SURF#0 TEX#1 TEX#0".
std::vector<std::string> RenumberedObjects(const std::vector<std::string>& lines)
{
    std::map<std::string, std::string> names;
    std::map<std::string, int> counts;
    std::vector<std::string> out;
    for (const std::string& line : lines)
    {
        std::string text;
        for (std::size_t i = 0; i < line.size();)
        {
            std::size_t letters = i;
            while (letters < line.size() && std::isupper(static_cast<unsigned char>(line[letters])))
                ++letters;
            std::size_t digits = letters;
            while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
                ++digits;
            // A name may not start inside a word: in "aTEX2" the T follows a letter, so the text
            // is copied as it stands.
            const bool atWord = i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1]));
            if (atWord && letters > i && digits > letters)
            {
                const std::string kind = line.substr(i, letters - i);
                const std::string name = line.substr(i, digits - i);
                auto found = names.find(name);
                if (found == names.end())
                    found = names.emplace(name, kind + "#" + std::to_string(counts[kind]++)).first;
                text += found->second;
                i = digits;
                continue;
            }
            text += line[i++];
        }
        out.push_back(text);
    }
    return out;
}

} // namespace rendertest
