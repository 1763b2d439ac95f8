/*
 * Loads shader code that is ready for the device, replacing the inherited assembly step with a
 * plain copy from file or memory. The inherited create methods call these loaders and take over
 * the new[] buffer they return.
 */
#include "engine/shaders/NiD3DCompiledProgramCreator.h"

#include <cstring>
#include <memory>
#include <string>

#include "engine/main/NiBufferedFile.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSystem.h"
#include "engine/shaders/NiD3DProgramFactory.h"

namespace
{
// Nothing a program needs comes near it; a larger file is refused unread.
constexpr std::uint32_t kMaxCodeBytes = 16u << 20;
} // namespace

bool NiD3DCompiledProgramCreator::LoadCode(const char* fileName, void*& code, std::uint32_t& size,
                                           std::uint32_t& extra1, std::uint32_t& extra2)
{
    // Cleared first, so a failure at any later step leaves no buffer to free.
    code = nullptr;
    size = extra1 = extra2 = 0;
    if (!fileName || !*fileName)
    {
        NiShaderRegistry::ReportError(1, false, "Invalid shader file name\n");
        return false;
    }
    std::string path;
    if (!NiD3DProgramFactory::ResolveProgramFile(fileName, path))
    {
        NiShaderRegistry::ReportError(1, false, "Failed to find shader program file %s\n", fileName);
        return false;
    }
    std::unique_ptr<NiBinaryStream> file(NiCreateFileStream(path.c_str(), NiBufferedFile::READ_ONLY, 4096));
    if (!file || !file->IsGood())
    {
        NiShaderRegistry::ReportError(1, false, "Invalid shader file %s\n", path.c_str());
        return false;
    }
    const std::uint64_t length = file->GetSize();
    // Checked in 64 bits before the narrowing below; a length just over 4 GB would otherwise wrap
    // to a small number and pass.
    if (length > kMaxCodeBytes)
    {
        NiShaderRegistry::ReportError(1, false, "Invalid shader file %s\n", path.c_str());
        return false;
    }
    const auto bytes = static_cast<std::uint32_t>(length);
    // The parentheses zero the whole buffer, so four zero bytes follow the code. They are not
    // counted in the reported size.
    char* buffer = new char[bytes + 4]();
    // A short read counts as failure, and the buffer is freed here because the caller has not
    // received it yet.
    if (file->Read(buffer, bytes) != bytes)
    {
        delete[] buffer;
        return false;
    }
    code = buffer;
    size = bytes;
    return true;
}

bool NiD3DCompiledProgramCreator::LoadCodeFromBuffer(const void* buffer, std::uint32_t bufferSize, void*& code,
                                                     std::uint32_t& size, std::uint32_t& extra1,
                                                     std::uint32_t& extra2)
{
    code = nullptr;
    size = extra1 = extra2 = 0;
    if (!buffer || !bufferSize)
    {
        NiShaderRegistry::ReportError(1, false, "Invalid shader buffer\n");
        return false;
    }
    // The caller keeps its buffer; the copy is what the make methods later free.
    char* copy = new char[bufferSize];
    std::memcpy(copy, buffer, bufferSize);
    code = copy;
    size = bufferSize;
    return true;
}
