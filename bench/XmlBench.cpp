// Load and save of a large typed-tag document (the size of a big location save), plain
// and compressed, through the tree and the streaming writer; pugixml parses and saves
// the same file in the same run as a yardstick.
//
// Both sides keep their memory warm from one load to the next: our load reuses one
// document object (its read buffer and the tree's node blocks), pugixml one document and
// one read buffer that it parses in place. PugixmlLoadTyped also converts every value to
// the type its tag names, with pugixml's own conversions; PugixmlLoad only parses. The saves start from a tree loaded beforehand;
// ours replaces the file through a temporary one, pugixml writes it directly.
//
// On a shared machine run with --benchmark_repetitions=10
// --benchmark_enable_random_interleaving=true and compare the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/utils/Compression.h"
#include "base/utils/XMLFile.h"
#include "platform/win32/Win32.h"

#ifdef SKYROUTE_HAVE_PUGIXML
#include <pugixml.hpp>
#endif

namespace
{
constexpr int32 kObjects = 9800;

struct Files
{
    std::string folder;
    std::string plainFs;
    WString plain;
    WString packed;
    WString saved;
    String text; // the plain file's bytes
};

WString SystemPath(const std::string& fsPath)
{
    const std::u16string path = win32::FromFileSystemPath(fsPath);
    return WString(path.begin(), path.end());
}

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb"))
    {
        char buffer[65536];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, got);
        std::fclose(file);
    }
    return bytes;
}

// A few hundred thousand values of every kind, nested a few levels, as game objects
// with their variables are saved.
void WriteObjects(XMLFile& file)
{
    uint32 seed = 12345;
    const auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    char name[16];
    file.EnterTag("objects");
    for (int32 i = 0; i < kObjects; ++i)
    {
        std::snprintf(name, sizeof name, "o%05d", i);
        file.EnterTag(name);
        XML::Write<uint32>("id", file, static_cast<uint32>(i));
        XML::Write<String>("folder", file, "airplanes\\boeing 737");
        XML::Write<WString>("label", file, u"Flight Ä" + WString(1, static_cast<char16_t>(u'A' + i % 26)));
        for (int32 v = 0; v < 40; ++v)
        {
            std::snprintf(name, sizeof name, "var%02d", v);
            const uint32 r = next();
            switch (v % 8)
            {
            case 0:
                XML::Write<int32>(name, file, static_cast<int32>(r));
                break;
            case 1:
                XML::Write<float>(name, file, static_cast<float>(r) / 65536.0f);
                break;
            case 2:
                XML::Write<double>(name, file, static_cast<double>(r) * 1e-3);
                break;
            case 3:
                XML::Write<bool>(name, file, (r & 1) != 0);
                break;
            case 4:
                XML::Write<int64>(name, file, static_cast<int64>(r) * 1000003);
                break;
            case 5:
                XML::Write<uint16>(name, file, static_cast<uint16>(r));
                break;
            case 6:
                XML::Write<String>(name, file, r & 2 ? "gate a12" : "runway");
                break;
            default:
                XML::Write<int32, XML::TAG_INT>(name, file, static_cast<int32>(r % 1000));
                break;
            }
        }
        file.EnterTag("position");
        XML::Write<float>("x", file, static_cast<float>(next() % 100000) / 7.0f);
        XML::Write<float>("y", file, static_cast<float>(next() % 100000) / 7.0f);
        XML::Write<float>("z", file, static_cast<float>(next() % 1000) / 3.0f);
        file.LeaveTag();
        file.BeginVector<float>("path");
        for (int32 p = 0; p < 48; ++p)
            file.AddElement(static_cast<float>(next()) / 1e6f);
        file.BeginVector<int32>("flags");
        for (int32 p = 0; p < 16; ++p)
            file.AddElement(static_cast<int32>(next()));
        file.LeaveTag();
    }
    file.LeaveTag();
    XML::Write<int32>("version", file, 3);
}

const Files& GetFiles()
{
    static Files files = []
    {
        Files f;
        f.folder = (std::filesystem::temp_directory_path() / "skyroute-xmlbench").string();
        std::filesystem::create_directories(f.folder);
        f.plainFs = f.folder + "/plain.xml";
        f.plain = SystemPath(f.plainFs);
        f.packed = SystemPath(f.folder + "/packed.xml");
        f.saved = SystemPath(f.folder + "/saved.xml");
        XMLFile file;
        file.Open(f.plain, XMLFile::MODE_WRITE);
        WriteObjects(file);
        file.Close();
        file.Open(f.packed, XMLFile::MODE_WRITE);
        file.GetDocument().m_bCompress = true;
        WriteObjects(file);
        file.Close();
        const std::string bytes = ReadAll(f.plainFs);
        f.text.assign(bytes.begin(), bytes.end());
        return f;
    }();
    return files;
}

// With --benchmark_repetitions the fastest run is reported too: the machine is shared,
// and the least disturbed run is the one to compare.
void Minimum(benchmark::internal::Benchmark* b)
{
    b->ComputeStatistics("min",
                         [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void SetBytes(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_Load(benchmark::State& state)
{
    const Files& f = GetFiles();
    XML xml;
    for (auto _ : state)
    {
        if (!xml.LoadFile(f.plain))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(xml.GetRoot().size());
        state.PauseTiming(); // releasing the tree is not part of the load
        xml.Clear(nullptr);
        state.ResumeTiming();
    }
    SetBytes(state, f.text.size());
}

void BM_LoadCompressed(benchmark::State& state)
{
    const Files& f = GetFiles();
    XML xml;
    for (auto _ : state)
    {
        if (!xml.LoadFile(f.packed))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(xml.GetRoot().size());
        state.PauseTiming();
        xml.Clear(nullptr);
        state.ResumeTiming();
    }
    SetBytes(state, f.text.size());
}

void SaveTree(benchmark::State& state, bool compress)
{
    const Files& f = GetFiles();
    // One document, as the long-lived fronts keep theirs; the save empties it.
    XML xml;
    xml.m_bCompress = compress;
    for (auto _ : state)
    {
        state.PauseTiming();
        xml.LoadFile(f.plain);
        state.ResumeTiming();
        if (!xml.SaveFile(f.saved))
            state.SkipWithError("save failed");
    }
    SetBytes(state, f.text.size());
}

void BM_Save(benchmark::State& state)
{
    SaveTree(state, false);
}

void BM_SaveCompressed(benchmark::State& state)
{
    SaveTree(state, true);
}

// Produces the values and writes them straight to the file.
void BM_SaveStreaming(benchmark::State& state)
{
    const Files& f = GetFiles();
    for (auto _ : state)
    {
        XMLFile file;
        file.Open(f.saved, XMLFile::MODE_STREAM);
        WriteObjects(file);
        if (!file.Close())
            state.SkipWithError("save failed");
    }
    SetBytes(state, f.text.size());
}

void BM_Compress(benchmark::State& state)
{
    const Files& f = GetFiles();
    for (auto _ : state)
    {
        Compression packer;
        if (!packer.Compress(f.text.data(), static_cast<uint32>(f.text.size())))
            state.SkipWithError("compress failed");
        state.counters["ratio"] = static_cast<double>(packer.GetSize()) / static_cast<double>(f.text.size());
    }
    SetBytes(state, f.text.size());
}

void BM_Decompress(benchmark::State& state)
{
    const Files& f = GetFiles();
    Compression packer;
    packer.Compress(f.text.data(), static_cast<uint32>(f.text.size()));
    for (auto _ : state)
    {
        Compression unpacker;
        if (!unpacker.Decompress(packer.GetData(), packer.GetSize()))
            state.SkipWithError("decompress failed");
    }
    SetBytes(state, f.text.size());
}

#ifdef SKYROUTE_HAVE_PUGIXML
// pugixml's pages are kept for its next load, as our tree keeps its node blocks: glibc
// would otherwise hand freed pages back to the system and fault fresh ones in.
class PugixmlPages
{
public:
    PugixmlPages() { pugi::set_memory_management_functions(&Allocate, &Deallocate); }

private:
    static constexpr std::size_t kHeader = 16; // the block's size, alignment kept

    static std::vector<void*>& FreeBlocks(std::size_t size)
    {
        static std::vector<std::pair<std::size_t, std::vector<void*>>> lists;
        for (auto& [listSize, blocks] : lists)
            if (listSize == size)
                return blocks;
        return lists.emplace_back(size, std::vector<void*>()).second;
    }
    static void* Allocate(std::size_t size)
    {
        std::vector<void*>& blocks = FreeBlocks(size);
        char* block;
        if (!blocks.empty())
        {
            block = static_cast<char*>(blocks.back());
            blocks.pop_back();
        }
        else if (!(block = static_cast<char*>(std::malloc(size + kHeader))))
            return nullptr;
        std::memcpy(block, &size, sizeof size);
        return block + kHeader;
    }
    static void Deallocate(void* p)
    {
        char* block = static_cast<char*>(p) - kHeader;
        std::size_t size;
        std::memcpy(&size, block, sizeof size);
        FreeBlocks(size).push_back(block);
    }
};
const PugixmlPages g_pugixmlPages;

// The file read into a buffer kept from one load to the next, then parsed in place.
bool PugixmlLoad(pugi::xml_document& document, const std::string& path, std::vector<char>& buffer)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::rewind(file);
    if (size < 0)
    {
        std::fclose(file);
        return false;
    }
    buffer.resize(static_cast<std::size_t>(size));
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    return got == buffer.size() && document.load_buffer_inplace(buffer.data(), buffer.size());
}

// Every value converted to the type its tag names, by pugixml's own conversions and a
// direct look at the suffix, into containers reused from value to value; the sum keeps
// the conversions from being optimised away.
struct TypedValues
{
    std::string text;
    std::vector<std::uint8_t> raw;
    double sum = 0;

    static int Nibble(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

    // Hex dumps (vectors, wide strings) back to bytes.
    void Hex(const char* value)
    {
        raw.clear();
        for (; value[0] && value[1]; value += 2)
            raw.push_back(static_cast<std::uint8_t>(Nibble(value[0]) << 4 | Nibble(value[1])));
        sum += static_cast<double>(raw.size());
    }

    // "%" and two hex digits back to the byte.
    void Escaped(const char* value)
    {
        text.clear();
        for (; *value && *value != ' '; ++value)
        {
            if (value[0] == '%' && value[1] && value[2])
            {
                text += static_cast<char>(Nibble(value[1]) << 4 | Nibble(value[2]));
                value += 2;
            }
            else
                text += *value;
        }
        sum += static_cast<double>(text.size());
    }

    void Convert(const char* name, pugi::xml_text value)
    {
        const char* dot = std::strrchr(name, '.');
        const char* suffix = dot ? dot + 1 : name;
        switch (suffix[0])
        {
        case 'v': // vectors
        case 'w': // wide strings
            Hex(value.get());
            break;
        case 'l':
            sum += suffix[1] == 'l' ? static_cast<double>(value.as_llong()) : value.as_int();
            break;
        case 's':
            if (suffix[1] == 't')
                Escaped(value.get());
            else
                sum += value.as_int();
            break;
        case 'c':
        case 'i':
            sum += value.as_int();
            break;
        case 'u':
            sum += suffix[1] == 'l' && suffix[2] == 'l' ? static_cast<double>(value.as_ullong()) : value.as_uint();
            break;
        case 'f':
            sum += value.as_float();
            break;
        case 'd':
            sum += value.as_double();
            break;
        case 'b':
            sum += value.as_bool();
            break;
        default:
            break;
        }
    }

    void Walk(pugi::xml_node node)
    {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        {
            if (child.type() != pugi::node_element)
                continue;
            const pugi::xml_node first = child.first_child();
            if (first && first.type() == pugi::node_element)
                Walk(child);
            else
                Convert(child.name(), child.text());
        }
    }
};

// Parses the file, with typed also converting every value.
void PugixmlLoadRow(benchmark::State& state, bool typed)
{
    const Files& f = GetFiles();
    pugi::xml_document document;
    std::vector<char> buffer;
    TypedValues values;
    for (auto _ : state)
    {
        if (!PugixmlLoad(document, f.plainFs, buffer))
            state.SkipWithError("pugixml failed");
        if (typed)
            values.Walk(document);
        benchmark::DoNotOptimize(document.first_child());
        benchmark::DoNotOptimize(values.sum);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    SetBytes(state, f.text.size());
}

void BM_PugixmlLoad(benchmark::State& state)
{
    PugixmlLoadRow(state, false);
}

void BM_PugixmlLoadTyped(benchmark::State& state)
{
    PugixmlLoadRow(state, true);
}

void BM_PugixmlSave(benchmark::State& state)
{
    const Files& f = GetFiles();
    pugi::xml_document document;
    std::vector<char> buffer;
    if (!PugixmlLoad(document, f.plainFs, buffer))
        state.SkipWithError("pugixml failed");
    const std::string saved = f.folder + "/pugixml-saved.xml";
    for (auto _ : state)
    {
        if (!document.save_file(saved.c_str(), " ", pugi::format_indent | pugi::format_no_declaration))
            state.SkipWithError("pugixml save failed");
    }
    SetBytes(state, f.text.size());
}
BENCHMARK(BM_PugixmlLoad)->Unit(benchmark::kMillisecond)->Apply(Minimum);
BENCHMARK(BM_PugixmlLoadTyped)->Unit(benchmark::kMillisecond)->Apply(Minimum);
BENCHMARK(BM_PugixmlSave)->Unit(benchmark::kMillisecond)->Apply(Minimum);
#endif

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Apply(Minimum);
BENCHMARK(BM_LoadCompressed)->Unit(benchmark::kMillisecond)->Apply(Minimum);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Apply(Minimum);
BENCHMARK(BM_SaveCompressed)->Unit(benchmark::kMillisecond)->Apply(Minimum);
BENCHMARK(BM_SaveStreaming)->Unit(benchmark::kMillisecond)->Apply(Minimum);
BENCHMARK(BM_Compress)->Unit(benchmark::kMillisecond)->Apply(Minimum);
BENCHMARK(BM_Decompress)->Unit(benchmark::kMillisecond)->Apply(Minimum);
} // namespace

BENCHMARK_MAIN();
