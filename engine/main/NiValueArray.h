#pragma once
// An owned array of 4-byte values (integers or floats) as extra data hold them: a u32
// count and the values in files, "m_uiSize" and one line per value in descriptions.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

template <class T> class NiValueArray
{
    static_assert(sizeof(T) == 4, "values are stored as 4 bytes");

public:
    NiValueArray() = default;
    ~NiValueArray() { delete[] m_pValues; }
    NiValueArray(const NiValueArray&) = delete;
    NiValueArray& operator=(const NiValueArray&) = delete;

    // Copies count values; a null array or a count of 0 empties it.
    void Set(std::uint32_t count, const T* values)
    {
        T* copy = nullptr;
        if (values && count)
        {
            copy = new T[count];
            std::memcpy(copy, values, std::size_t{count} * sizeof(T));
        }
        delete[] m_pValues;
        m_pValues = copy;
        m_uiSize = copy ? count : 0;
    }
    std::uint32_t GetSize() const { return m_uiSize; }
    const T* Get() const { return m_pValues; }
    // 0 at or beyond the count.
    T GetAt(std::uint32_t index) const { return index < m_uiSize ? m_pValues[index] : T(0); }
    // False (and no change) at or beyond the count.
    bool SetAt(std::uint32_t index, T value)
    {
        if (index >= m_uiSize)
            return false;
        m_pValues[index] = value;
        return true;
    }
    // Values compare exactly, as the type does.
    bool operator==(const NiValueArray& o) const
    {
        if (m_uiSize != o.m_uiSize)
            return false;
        for (std::uint32_t i = 0; i < m_uiSize; ++i)
            if (m_pValues[i] != o.m_pValues[i])
                return false;
        return true;
    }

    // A count the file cannot hold reads as none (and marks the stream damaged).
    template <class Stream> void Load(Stream& stream)
    {
        std::uint32_t count = 0;
        stream.ReadU32(count);
        Set(0, nullptr);
        if (count == 0 || !stream.CheckCount(count, 4))
            return;
        m_pValues = new T[count];
        stream.Read(m_pValues, std::size_t{count} * 4);
        m_uiSize = count;
    }
    template <class Stream> void Save(Stream& stream) const
    {
        stream.WriteU32(m_uiSize);
        if (m_uiSize)
            stream.Write(m_pValues, std::size_t{m_uiSize} * 4);
    }
    void Describe(NiViewerStringArray& strings, const char* label, char* (*format)(const char*, T)) const
    {
        strings.Add(NewViewerUIntString("m_uiSize", m_uiSize));
        char line[64];
        for (std::uint32_t i = 0; i < m_uiSize; ++i)
        {
            std::snprintf(line, sizeof(line), "%s[%u]", label, i);
            strings.Add(format(line, m_pValues[i]));
        }
    }

private:
    std::uint32_t m_uiSize = 0;
    T* m_pValues = nullptr;
};
