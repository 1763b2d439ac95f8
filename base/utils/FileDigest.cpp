/*
 * Computes the SHA-1 digest of a file or a text and returns it as blank-separated hex pairs. Both
 * sources feed a local Sha1 through Update, which gathers bytes into 64-byte blocks and runs
 * Transform on each full one; DigestText then calls Finish and prints the 20 bytes. Files are read
 * in pieces of kReadBlock bytes, so memory use does not grow with the file. Each digest has its
 * own Sha1, and nothing is shared between calls.
 */
#include "base/utils/FileDigest.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace
{
class Sha1
{
public:
    // Since m_uUsed stays below 64 between calls, take is at least 1 and the loop always advances.
    // Size 0 leaves data untouched, so an empty text works.
    void Update(const uint8* data, std::size_t size)
    {
        m_uBitCount += static_cast<uint64>(size) * 8;
        while (size > 0)
        {
            const std::size_t take = std::min(size, m_block.size() - m_uUsed);
            std::memcpy(m_block.data() + m_uUsed, data, take);
            m_uUsed += take;
            data += take;
            size -= take;
            if (m_uUsed == m_block.size())
            {
                Transform();
                m_uUsed = 0;
            }
        }
    }

    std::array<uint8, 20> Finish()
    {
        // Taken before the padding, because the Update calls below count their own bytes into
        // m_uBitCount too.
        const uint64 bits = m_uBitCount;
        static const uint8 kOne = 0x80;
        static const uint8 kZero = 0;
        Update(&kOne, 1);
        // Three message bytes plus 0x80 make 4, so 52 zeros reach 56 and the 8 length bytes fill
        // the block, which runs the last Transform. With 60 message bytes, 3 zeros finish that
        // block and 56 more pad the next.
        while (m_uUsed != 56)
            Update(&kZero, 1);
        uint8 length[8];
        for (int i = 0; i < 8; ++i)
            length[i] = static_cast<uint8>(bits >> (56 - 8 * i));
        Update(length, 8);

        std::array<uint8, 20> digest;
        for (int i = 0; i < 20; ++i)
            digest[i] = static_cast<uint8>(m_state[i / 4] >> (24 - 8 * (i % 4)));
        return digest;
    }

private:
    static uint32 Rotate(uint32 value, int bits) { return (value << bits) | (value >> (32 - bits)); }

    void Transform()
    {
        uint32 w[80];
        for (int i = 0; i < 16; ++i)
            w[i] = uint32(m_block[4 * i]) << 24 | uint32(m_block[4 * i + 1]) << 16 |
                   uint32(m_block[4 * i + 2]) << 8 | uint32(m_block[4 * i + 3]);
        for (int i = 16; i < 80; ++i)
            w[i] = Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

        uint32 a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
        for (int i = 0; i < 80; ++i)
        {
            uint32 f, k;
            if (i < 20)
            {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            }
            else if (i < 40)
            {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            }
            else if (i < 60)
            {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            }
            else
            {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const uint32 t = Rotate(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = Rotate(b, 30);
            b = a;
            a = t;
        }
        m_state[0] += a;
        m_state[1] += b;
        m_state[2] += c;
        m_state[3] += d;
        m_state[4] += e;
    }

    uint32 m_state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    uint64 m_uBitCount = 0;
    std::array<uint8, 64> m_block{};
    std::size_t m_uUsed = 0;
};

constexpr std::size_t kReadBlock = 8000;

String DigestText(Sha1& sha)
{
    const std::array<uint8, 20> bytes = sha.Finish();
    // Two digits, then 19 times a blank and two digits, give 59 characters; the 60th holds the
    // terminating zero of snprintf.
    char text[20 * 3];
    int used = std::snprintf(text, sizeof(text), "%02X", bytes[0]);
    for (std::size_t i = 1; i < bytes.size(); ++i)
        used += std::snprintf(text + used, sizeof(text) - used, " %02X", bytes[i]);
    return String(text, static_cast<std::size_t>(used));
}
} // namespace

bool GetFileDigestW(const WString& path, String& digest)
{
    if (path.empty())
        return false;
    std::FILE* file = win32::OpenRegularFile(path);
    if (!file)
        return false;

    // Read to the end rather than trusting a length taken up front: sizes past 4 GiB and
    // files that change while read are still digested over what was read.
    Sha1 sha;
    std::array<uint8, kReadBlock> buffer;
    for (;;)
    {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        if (got > 0)
            sha.Update(buffer.data(), got);
        // A short read ends the loop; a file of exactly 16000 bytes takes a third read that
        // returns 0.
        if (got < buffer.size())
            break;
    }
    std::fclose(file);
    digest = DigestText(sha);
    return true;
}

String GetTextDigest(std::string_view text)
{
    Sha1 sha;
    sha.Update(reinterpret_cast<const uint8*>(text.data()), text.size());
    return DigestText(sha);
}

bool GetFileDigest(const String& path, String& digest)
{
    if (path.empty())
        return false;
    return GetFileDigestW(ToWide(path), digest);
}
