#include "base/utils/Compression.h"

#include <cstdlib>
#include <cstring>
#include <lzma.h>

#include "base/utils/BadAllocation.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"

namespace
{
constexpr uint8 kFilterX86 = 1;
constexpr uint32 kLc = 3, kLp = 0, kPb = 2;
constexpr uint32 kDictionarySize = 4096;
// Far beyond what a packed stream unpacks to per byte (runs of one byte reach a few
// thousand), plus room for small files.
constexpr uint64 kBestRatio = 8192;
constexpr uint64 kDictionarySlack = 1 << 20;
constexpr uint32 kFastBytes = 64;

void PutLE(uint8* at, uint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8>(value >> (8 * i));
}

uint64 GetLE(const uint8* at, int bytes)
{
    uint64 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

void* Allocate(std::size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        ThrowBadAllocation();
    return block;
}
} // namespace

Compression::~Compression()
{
    Release();
}

void Compression::Release()
{
    std::free(m_pData);
    m_pData = nullptr;
}

bool Compression::HasMagic(const void* data, uint64 length)
{
    return data && length >= kMagicSize && std::memcmp(data, "COMP", kMagicSize) == 0;
}

bool Compression::ReadText(const WString& path, String& text, bool packedOnly)
{
    text.clear();
    STDvector<uint8> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    std::size_t length = bytes.size();
    Compression unpacked;
    if (HasMagic(bytes.data(), bytes.size()))
    {
        if (!unpacked.Decompress(bytes.data() + kMagicSize, static_cast<uint32>(bytes.size() - kMagicSize)))
            return false;
        begin = reinterpret_cast<const char*>(unpacked.GetData());
        length = unpacked.GetUnpackedSize();
    }
    else if (packedOnly)
        return false;
    if (const void* nul = length ? std::memchr(begin, 0, length) : nullptr)
        length = static_cast<std::size_t>(static_cast<const char*>(nul) - begin);
    text.assign(begin, length);
    return true;
}

bool Compression::Compress(const void* text, uint32 length)
{
    Release();
    m_uSize = 0;
    if (!text && length)
        return false;

    // Room for the worst case of an incompressible (or empty) text, so every text can
    // be stored compressed.
    const uint64 wanted = uint64(length) + length / 20 + 64 + kHeaderSize;
    const uint32 capacity = wanted > UINT32_MAX ? UINT32_MAX : static_cast<uint32>(wanted);
    m_pData = static_cast<uint8*>(Allocate(capacity));

    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, 6))
        return false;
    options.dict_size = kDictionarySize;
    options.lc = kLc;
    options.lp = kLp;
    options.pb = kPb;
    options.nice_len = kFastBytes;
    options.mode = LZMA_MODE_NORMAL;
    options.mf = LZMA_MF_BT4;
    options.ext_flags = 0; // the stated size ends the stream: no end marker
    options.ext_size_low = 0;
    options.ext_size_high = 0;

    const lzma_filter filters[] = {
        {LZMA_FILTER_X86, nullptr},
        {LZMA_FILTER_LZMA1EXT, &options},
        {LZMA_VLI_UNKNOWN, nullptr},
    };

    std::size_t written = kHeaderSize;
    const lzma_ret result = lzma_raw_buffer_encode(filters, nullptr, static_cast<const uint8_t*>(text),
                                                   length, m_pData, &written, capacity);
    if (result != LZMA_OK)
    {
        ErrorAt(u"Compression", __LINE__)
            ->ErrorFormat(u"Compressing # bytes failed (code #)", length, int32(result));
        Release();
        return false;
    }

    m_pData[0] = kFilterX86;
    m_pData[1] = static_cast<uint8>(kLc + kLp * 9 + kPb * 45);
    PutLE(m_pData + 2, kDictionarySize, 4);
    PutLE(m_pData + 6, length, 8);
    m_uSize = static_cast<uint32>(written);
    return true;
}

bool Compression::Decompress(const void* container, uint32 length)
{
    Release();
    m_uUnpackedSize = 0;
    const auto* bytes = static_cast<const uint8*>(container);
    // A container that does not unpack is damaged input the caller refuses and goes on
    // after: its records are console records, not errors that end the program.
    if (!bytes || length < kHeaderSize)
    {
        ErrorAt(u"Compression", __LINE__)->ConsoleFormat(u"Compressed container too short: # bytes", length);
        return false;
    }
    const uint8 filter = bytes[0];
    if (filter > kFilterX86)
    {
        ErrorAt(u"Compression", __LINE__)
            ->ConsoleFormat(u"Compressed container with unknown filter #", uint32(filter));
        return false;
    }
    if (GetLE(bytes + 10, 4) != 0)
    {
        ErrorAt(u"Compression", __LINE__)
            ->Console(u"Compressed container states an unpacked size of 4 GiB or more");
        return false;
    }
    const uint32 unpacked = static_cast<uint32>(GetLE(bytes + 6, 4));

    uint32 properties = bytes[1];
    lzma_options_lzma options{};
    if (properties >= 9 * 5 * 5)
    {
        ErrorAt(u"Compression", __LINE__)
            ->ConsoleFormat(u"Compressed container with invalid properties #", properties);
        return false;
    }
    options.lc = properties % 9;
    properties /= 9;
    options.lp = properties % 5;
    options.pb = properties / 5;
    // No match reaches further back than the unpacked size, nor further than the packed
    // bytes can reach at the format's best ratio, so a damaged header cannot make the
    // decoder reserve a huge dictionary up front.
    uint32 dictionary = static_cast<uint32>(GetLE(bytes + 2, 4));
    if (dictionary > unpacked)
        dictionary = unpacked;
    const uint64 reach = uint64(length) * kBestRatio + kDictionarySlack;
    if (dictionary > reach)
        dictionary = static_cast<uint32>(reach);
    if (dictionary < LZMA_DICT_SIZE_MIN)
        dictionary = LZMA_DICT_SIZE_MIN;
    options.dict_size = dictionary;
    // The stream ends at the stated size; an end marker right there is accepted too.
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    options.ext_size_low = unpacked;
    options.ext_size_high = 0;

    lzma_filter filters[3];
    int count = 0;
    if (filter == kFilterX86)
        filters[count++] = {LZMA_FILTER_X86, nullptr};
    filters[count++] = {LZMA_FILTER_LZMA1EXT, &options};
    filters[count] = {LZMA_VLI_UNKNOWN, nullptr};

    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_ret result = lzma_raw_decoder(&stream, filters);
    if (result != LZMA_OK)
    {
        ErrorAt(u"Compression", __LINE__)
            ->ConsoleFormat(u"Compressed container with invalid properties #", uint32(bytes[1]));
        return false;
    }

    // The output grows as it is produced, up to the stated size, so a damaged header
    // cannot ask for gigabytes before the stream shows that it is short.
    uint32 capacity = unpacked;
    const uint64 guess = uint64(length) * 16 + 65536;
    if (guess < capacity)
        capacity = static_cast<uint32>(guess);
    m_pData = static_cast<uint8*>(Allocate(capacity));

    stream.next_in = bytes + kHeaderSize;
    stream.avail_in = length - kHeaderSize;
    stream.next_out = m_pData;
    stream.avail_out = capacity;
    for (;;)
    {
        result = lzma_code(&stream, LZMA_FINISH);
        if (result != LZMA_OK)
            break;
        if (stream.avail_out != 0)
            continue;
        if (capacity == unpacked)
        {
            // Full, yet the decoder wants to go on: more data than stated.
            result = LZMA_DATA_ERROR;
            break;
        }
        const uint32 grown = capacity > unpacked / 2 ? unpacked : capacity * 2;
        auto* block = static_cast<uint8*>(std::realloc(m_pData, grown));
        if (!block)
        {
            lzma_end(&stream);
            ThrowBadAllocation();
        }
        m_pData = block;
        stream.next_out = m_pData + capacity;
        stream.avail_out = grown - capacity;
        capacity = grown;
    }
    const uint64 produced = stream.total_out;
    lzma_end(&stream);

    if (result != LZMA_STREAM_END || produced != unpacked)
    {
        ErrorAt(u"Compression", __LINE__)
            ->ConsoleFormat(u"Compressed stream is damaged: # of # bytes unpacked", uint32(produced),
                            unpacked);
        Release();
        return false;
    }
    m_uUnpackedSize = unpacked;
    return true;
}
