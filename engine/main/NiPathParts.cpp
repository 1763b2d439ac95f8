/*
 * Cuts a path into drive, directory, file name and extension and joins them again with an optional
 * subdirectory, which Split leaves untouched. C:\art\a.b.tga gives C:, \art\, a.b and .tga.
 */
#include "engine/main/NiPathParts.h"

namespace
{
bool EndsInSeparator(const std::string& text)
{
    return !text.empty() && (text.back() == '\\' || text.back() == '/');
}
} // namespace

void NiPathParts::Split(const char* path)
{
    m_kDrive.clear();
    m_kDirectory.clear();
    m_kFileName.clear();
    m_kExtension.clear();
    if (!path)
        return;
    std::string rest(path);
    if (rest.size() >= 2 && rest[1] == ':')
    {
        m_kDrive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    const std::size_t slash = rest.find_last_of("\\/");
    if (slash != std::string::npos)
    {
        m_kDirectory = rest.substr(0, slash + 1);
        rest.erase(0, slash + 1);
    }
    // Searched after the directory is cut off, so a dot in a folder name is not taken for an
    // extension.
    const std::size_t dot = rest.find_last_of('.');
    if (dot != std::string::npos)
    {
        m_kExtension = rest.substr(dot);
        rest.erase(dot);
    }
    m_kFileName = rest;
}

std::string NiPathParts::MakePath() const
{
    std::string path = m_kDrive + m_kDirectory;
    if (!m_kSubdirectory.empty())
    {
        // With no directory, drive C: and subdirectory maps stay relative as C:maps\.
        if (!m_kDirectory.empty() && !EndsInSeparator(path))
            path += '\\';
        path += m_kSubdirectory;
    }
    if ((!m_kDirectory.empty() || !m_kSubdirectory.empty()) && !EndsInSeparator(path))
        path += '\\';
    return path + m_kFileName + m_kExtension;
}
