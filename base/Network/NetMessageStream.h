#pragma once
// The bit stream net messages are written to and read from. With the compressed flag set,
// integer fields travel in the compressed form; floats, and so points, never do.
#include <type_traits>
#include <utility>

#include "base/Network/BitStream.h"

class NiPoint3;
class cPosition;

class NetMessageStream : public BitStream
{
public:
    using BitStream::BitStream;

    void WriteInteger(int64 value);
    bool ReadInteger(int64* out);
    // One byte, compressed or plain like the wider integers.
    void WriteChar(int8 value);
    bool ReadChar(int8* out);
    void WriteU16(uint16 value);
    bool ReadU16(uint16* out);
    void WriteU32(uint32 value);
    bool ReadU32(uint32* out);
    // 32 plain bits in every stream.
    void WriteFloat(float value);
    bool ReadFloat(float* out);
    // 64 plain bits in every stream.
    void WriteDouble(double value);
    bool ReadDouble(double* out);
    // The same, refused when the value is a NaN or an infinity: what terrain and water take
    // as it comes.
    bool ReadFiniteFloat(float* out);
    // Four floats as one 128-bit value (c/p), the first float in the lowest bytes.
    void WriteFloatBlock(const float (&values)[4]);
    bool ReadFloatBlock(float (&out)[4]);
    // x, y and z as plain floats.
    void WritePoint3(const NiPoint3& point);
    bool ReadPoint3(NiPoint3* out);
    // Cell, then x, then y, each a 32-bit integer field.
    void WritePosition(const cPosition& position);
    bool ReadPosition(cPosition* out);

    bool ReadU8(uint8* out) { return ReadByte(out); }
    void WriteBool(bool value) { WriteBit(value); }
    bool ReadBool(bool* out) { return ReadBit(out); }
    void WriteU64(uint64 value) { WriteInteger(static_cast<int64>(value)); }
    bool ReadU64(uint64* out);
    // A plain 16-bit length that counts the terminating zero, then the bytes and the zero.
    // Nothing in a compressed stream, whose reader fails; a length of 0 fails too.
    void WriteString(const String& text);
    bool ReadString(String* out);
    // Narrowed, then a length counting the zero (compressed or plain) and the bytes.
    void WriteWString(const WString& text);
    bool ReadWString(WString* out);
    // A count of up to 65,535 elements, then each of them by write(stream, element).
    template <class T, class Write> void WriteList(const STDvector<T>& values, Write write)
    {
        const std::size_t count = values.size() < 0xFFFFu ? values.size() : 0xFFFFu;
        WriteU16(static_cast<uint16>(count));
        for (std::size_t i = 0; i < count; ++i)
            write(*this, values[i]);
    }
    // The list, resized to the count read (a count of 0 frees its storage), then each
    // element by read(stream, &element); false at the first element that fails.
    template <class T, class Read> bool ReadList(STDvector<T>* out, Read read)
    {
        uint16 count = 0;
        if (!ReadU16(&count))
            return false;
        if (count == 0)
        {
            STDvector<T>(out->get_allocator()).swap(*out);
            return true;
        }
        out->assign(count, T{});
        for (std::size_t i = 0; i < count; ++i)
        {
            // A bool list's elements are bits: they are read into one and stored.
            if constexpr (std::is_same_v<T, bool>)
            {
                bool element = false;
                if (!read(*this, &element))
                    return false;
                (*out)[i] = element;
            }
            else if (!read(*this, &(*out)[i]))
                return false;
        }
        return true;
    }

    // The count, then each element as a plain float.
    void WriteFloatVector(const STDvector<float>& values);
    bool ReadFloatVector(STDvector<float>* out);
    void WriteU32Vector(const STDvector<uint32>& values);
    bool ReadU32Vector(STDvector<uint32>* out);
    // The count, then the strings only in a plain stream.
    void WriteStringVector(const STDvector<String>& values);
    bool ReadStringVector(STDvector<String>* out);

    bool m_bCompressed = false;
};
