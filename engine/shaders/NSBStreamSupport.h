#pragma once
// Reading and writing the optional pieces and owned lists of binary shader files: a
// presence flag before an optional piece, a count before a list.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiD3DUtility.h"

class NiBinaryStream;

namespace nsb
{
constexpr std::uint32_t kMagic = 0x0062736E;
constexpr std::uint32_t kVersion11 = 0x00010001;
constexpr std::uint32_t kVersion14 = 0x00010004;
constexpr std::uint32_t kVersion15 = 0x00010005;
constexpr std::uint32_t kVersion16 = 0x00010006;
constexpr std::uint32_t kVersion17 = 0x00010007;
constexpr std::uint32_t kCurrentVersion = kVersion17;

// The version of the file being read; every piece's reader consults it.
std::uint32_t GetReadVersion();
void SetReadVersion(std::uint32_t version);

// The smallest piece any list holds is one 32-bit word.
constexpr std::size_t kMinElementBytes = 4;

// Room reserved ahead for a list read from a file: enough for any list a shader really
// has, while a damaged count cannot make it reserve more than this.
constexpr std::uint32_t kReserveAhead = 64;
inline std::size_t ReserveFor(std::size_t size, std::uint32_t count)
{
    return size + (count < kReserveAhead ? count : kReserveAhead);
}

// Flag 0 for an absent piece, else 1 and the piece.
template <class T> bool SaveOptional(NiBinaryStream& stream, const T* piece)
{
    if (!WriteStreamU32(stream, piece ? 1u : 0u))
        return false;
    return !piece || piece->SaveBinary(stream);
}

// A nonzero flag makes a fresh piece that stays attached even when its bytes fail.
template <class T> bool LoadOptional(NiBinaryStream& stream, std::optional<T>& piece)
{
    std::uint32_t present = 0;
    if (!ReadStreamU32(stream, present))
        return false;
    if (!present)
        return true;
    piece.emplace();
    return piece->LoadBinary(stream);
}
template <class T> bool LoadOptional(NiBinaryStream& stream, NiRefPtr<T>& piece)
{
    std::uint32_t present = 0;
    if (!ReadStreamU32(stream, present))
        return false;
    if (!present)
        return true;
    piece = new T;
    return piece->LoadBinary(stream);
}

// A piece made empty on first request.
template <class T> T* GetOrMake(std::unique_ptr<T>& piece)
{
    if (!piece)
        piece = std::make_unique<T>();
    return piece.get();
}

template <class T> T* GetOrMake(std::optional<T>& piece)
{
    if (!piece)
        piece.emplace();
    return &*piece;
}

template <class T, class... Args> T* GetOrMake(NiRefPtr<T>& piece, Args... args)
{
    if (!piece)
        piece = new T(args...);
    return piece;
}

template <class Vector> std::uint32_t CountFilled(const Vector& pieces)
{
    std::uint32_t filled = 0;
    for (const auto& piece : pieces)
        filled += piece ? 1 : 0;
    return filled;
}

// Lists of owned pieces with empty places: only the filled ones are written, after
// their count.
template <class Vector> bool SaveFilled(NiBinaryStream& stream, const Vector& pieces)
{
    if (!WriteStreamU32(stream, CountFilled(pieces)))
        return false;
    for (const auto& piece : pieces)
        if (piece && !piece->SaveBinary(stream))
            return false;
    return true;
}

// Reads a count, then that many pieces into places 0, 1, 2...; a piece that fails stays.
template <class T, class Vector> bool LoadFilled(NiBinaryStream& stream, Vector& pieces)
{
    std::uint32_t count = 0;
    if (!ReadStreamCount(stream, count, kMinElementBytes))
        return false;
    pieces.reserve(ReserveFor(pieces.size(), count));
    for (std::uint32_t i = 0; i < count; ++i)
    {
        pieces.push_back(std::make_unique<T>());
        if (!pieces.back()->LoadBinary(stream))
            return false;
    }
    return true;
}
} // namespace nsb
