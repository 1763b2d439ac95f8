#pragma once
// Fixed-metric test fonts. DejaVu Sans Mono is installed with the build's packages; a
// copy of it renamed to a family nobody has installed shows whether a font file that was
// made available is the one a face name finds.
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport
{
inline const char* kMonoFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// As long as "DejaVu Sans Mono", so the font's name table keeps its layout.
inline const char* kRenamedFamily = "Skyroute TstMono";

// The bytes of DejaVu Sans Mono with its family renamed (in its 8-bit and UTF-16 names).
inline std::string RenamedMonoFont()
{
    std::ifstream in(kMonoFontPath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto replaceAll = [&bytes](const std::string& from, const std::string& to)
    {
        for (std::size_t at = bytes.find(from); at != std::string::npos;
             at = bytes.find(from, at + to.size()))
            bytes.replace(at, from.size(), to);
    };
    auto utf16be = [](const std::string& ascii)
    {
        std::string out;
        for (char c : ascii)
        {
            out.push_back('\0');
            out.push_back(c);
        }
        return out;
    };
    const std::string original = "DejaVu Sans Mono";
    replaceAll(original, kRenamedFamily);
    replaceAll(utf16be(original), utf16be(kRenamedFamily));
    return bytes;
}
} // namespace testsupport
