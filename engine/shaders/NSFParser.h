#pragma once
// Turns the shader text files of a folder into binary shader files: every shader a file
// defines is written next to it as "<shader name>.NSB". A file with counted errors writes
// nothing; the other files go on.
#include <cstdint>
#include <string>
#include <vector>

class NSFParseContext;

class NSFParser
{
public:
    // Shader text files are read whole up to this size.
    static constexpr std::size_t kMaxFileSize = 256u * 1024u * 1024u;

    // The ".NSF" files of the folder (and of its subfolders with recurse), then ParseAllFiles.
    std::uint32_t ParseDirectory(const char* directory, bool recurse);
    void AddFile(const char* path) { m_kFiles.emplace_back(path); }
    // The number of ".NSB" files written.
    std::uint32_t ParseAllFiles();
    // 0 on success, -1 without a path or a readable file, otherwise the counted errors.
    static int ParseNSFFile(const char* path, NSFParseContext& context);
    // The last driver text ("err: file not found!\n", "*FAILURE! 1 errors found.\n", ...).
    const std::string& GetMessage() const { return m_kMessage; }

private:
    int ParseOne(const char* path, NSFParseContext& context);

    std::vector<std::string> m_kFiles;
    std::string m_kMessage;
};

// The parser library's entry: the number of ".NSB" files written for the folder.
std::uint32_t NSFRunParser(const char* directory, bool recurse);
