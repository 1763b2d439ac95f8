#pragma once
// Candidate locations of a file named by another file: as given, bare name, under the
// referring file's directory with and without the given subdirectory, and under the
// process-wide default directory. Candidates are system text; callers try to open
// them in order.
#include <string>

class NiSearchPath
{
public:
    // The default directory becomes the drive and directory of filePath.
    void SetDefaultPath(const char* filePath);
    const std::string& GetDefaultPath() const { return m_kDefaultDirectory; }
    void SetFilePath(const char* name);
    void Reset() { m_uiIndex = 0; }
    // The candidate at the current index, then moves on; false past the last.
    bool NextCandidate(std::string& path);
    // From the first candidate: the first one that exists as a readable file.
    bool FindExistingFile(std::string& path);

    // The process-wide default directory (empty unless set).
    static void SetProcessDefaultPath(const char* directory);

private:
    unsigned m_uiIndex = 0;
    std::string m_kFilePath;
    std::string m_kDefaultDirectory;
};
