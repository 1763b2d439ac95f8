#pragma once
// A system path split into drive ("C:"), directory (with its trailing separator),
// file name and extension (with its dot), plus an extra subdirectory that MakePath
// puts between the directory and the file name.
#include <string>

class NiPathParts
{
public:
    NiPathParts() = default;
    explicit NiPathParts(const char* path) { Split(path); }

    void Split(const char* path);
    std::string MakePath() const;

    std::string m_kDrive;
    std::string m_kDirectory;
    std::string m_kFileName;
    std::string m_kExtension;
    std::string m_kSubdirectory;
};
