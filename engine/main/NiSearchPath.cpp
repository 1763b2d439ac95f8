/*
 * Turns one file name into up to five paths to try. NextCandidate builds one path a call, chosen
 * by an index that it advances, and FindExistingFile rewinds that index and tests each path in
 * turn. SetFilePath does not rewind, so code that calls NextCandidate directly needs Reset before
 * a new search.
 */
#include "engine/main/NiSearchPath.h"

#include "engine/main/NiBufferedFile.h"
#include "engine/main/NiPathParts.h"
#include "engine/main/NiSystem.h"

namespace
{
std::string& ProcessDefaultPath()
{
    // Built on first use, so it is ready even when called from another file's static initialiser.
    static std::string s_path;
    return s_path;
}

std::string Join(const std::string& directory, const std::string& subdirectory, const std::string& name)
{
    NiPathParts parts;
    parts.m_kDirectory = directory;
    parts.m_kSubdirectory = subdirectory;
    parts.m_kFileName = name;
    return parts.MakePath();
}
} // namespace

void NiSearchPath::SetDefaultPath(const char* filePath)
{
    const NiPathParts parts(filePath);
    // The drive is folded into the directory because Join fills in no drive.
    m_kDefaultDirectory = parts.m_kDrive + parts.m_kDirectory;
}

void NiSearchPath::SetFilePath(const char* name)
{
    m_kFilePath = name ? name : "";
}

void NiSearchPath::SetProcessDefaultPath(const char* directory)
{
    ProcessDefaultPath() = directory ? directory : "";
}

bool NiSearchPath::NextCandidate(std::string& path)
{
    const NiPathParts parts(m_kFilePath.c_str());
    const std::string name = parts.m_kFileName + parts.m_kExtension;
    for (;;)
    {
        // The index moves on before the case runs, so the continue in case 4 lands in the default.
        // For "maps/wall.tga" referred to from "art", cases 1 to 3 give wall.tga alone, under art
        // with maps, and directly under art.
        switch (m_uiIndex++)
        {
        case 0:
            path = m_kFilePath;
            return true;
        case 1:
            path = name;
            return true;
        case 2:
            path = Join(m_kDefaultDirectory, parts.m_kDirectory, name);
            return true;
        case 3:
            path = Join(m_kDefaultDirectory, std::string(), name);
            return true;
        case 4:
            if (ProcessDefaultPath().empty())
                continue;
            path = Join(ProcessDefaultPath(), std::string(), name);
            return true;
        default:
            // Pinned so that further calls keep returning false until Reset.
            m_uiIndex = 5;
            return false;
        }
    }
}

bool NiSearchPath::FindExistingFile(std::string& path)
{
    Reset();
    std::string candidate;
    while (NextCandidate(candidate))
    {
        if (NiFileExists(candidate.c_str(), NiBufferedFile::READ_ONLY))
        {
            path = candidate;
            return true;
        }
    }
    // The caller's path is left untouched when nothing is found.
    return false;
}
