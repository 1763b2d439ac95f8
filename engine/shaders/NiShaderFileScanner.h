#pragma once
// Collects the files of one extension below a shader folder, in the listing's (sorted)
// order, entering subfolders where they are met when asked to.
#include <cstdint>
#include <string>
#include <vector>

class NiShaderFileScanner
{
public:
    // Paths appended to the list; 0 for a missing or empty folder or extension.
    std::uint32_t FindFiles(const char* directory, const char* extension, bool recurse);
    const std::vector<std::string>& GetFiles() const { return m_kFiles; }
    void ClearFiles() { m_kFiles.clear(); }

private:
    std::vector<std::string> m_kFiles;
};
