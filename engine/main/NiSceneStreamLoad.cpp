// Loading a scene stream: the header, the block types and groups, each object's LoadBinary,
// ResolveLinks and AfterResolveLinks in file order, the top-level objects and the object
// table. The counted links between the objects are kept in NiSceneStreamLinks.cpp.
#include "engine/main/NiSceneStream.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiEngineLock.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiObjectGroup.h"
#include "engine/main/NiPtrArray.h"
#include "engine/main/NiSceneStreamInternals.h"
#include "engine/main/NiSystem.h"
#include "engine/main/NiTextBlock.h"
#include "engine/main/NiTextureNameMap.h"

namespace
{
// Class names of the block-type table and of old files' blocks are at most this long.
constexpr std::size_t kMaxTypeName = 243;
constexpr std::size_t kMaxOldClassName = 251;
constexpr std::size_t kHeaderLine = 128;

const char* const kDamagedText = "NIF file is damaged.";
const char* const kNoCreateFunction = ": cannot find create function.";

// The rest of the stream as it is when read: a stream that grew since it was sized is
// read on to its end, one that shrank gives what was there. Null when no memory is left
// for it.
std::unique_ptr<char[]> ReadWholeStream(NiBinaryStream& stream, std::size_t& size)
{
    size = 0;
    const std::uint64_t sized = stream.GetRemaining();
    if (sized >= SIZE_MAX / 2)
        return nullptr;
    // One byte more than the size, so that a grown stream shows itself.
    std::size_t capacity = static_cast<std::size_t>(sized) + 1;
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[capacity]);
    while (bytes)
    {
        const std::size_t got = stream.Read(bytes.get() + size, capacity - size);
        if (got == 0)
            break;
        size += got;
        if (size < capacity)
            continue;
        std::unique_ptr<char[]> larger(capacity < SIZE_MAX / 4 ? new (std::nothrow) char[capacity * 2] : nullptr);
        if (larger)
            std::memcpy(larger.get(), bytes.get(), size);
        bytes = std::move(larger);
        capacity *= 2;
    }
    return bytes;
}

// A u32 length and the bytes: into block when there is one that takes them (inBlock is
// set), else into a new[] copy.
char* ReadText(NiSceneStream& stream, NiTextBlock* block, bool& inBlock)
{
    inBlock = false;
    std::uint32_t length = 0;
    stream.ReadU32(length);
    if (length < 1 || !stream.CheckCount(length, 1))
        return nullptr;
    char* text = block ? block->Add(length) : nullptr;
    inBlock = text != nullptr;
    if (!text)
    {
        text = new char[std::size_t{length} + 1];
        text[length] = '\0';
    }
    stream.ReadInPlace(text, length);
    return text;
}
} // namespace

bool NiSceneStream::Load(NiBinaryStream* stream)
{
    if (!stream || !stream->IsGood())
        return false;
    m_pkInput = stream;
    m_pkMemoryInput = dynamic_cast<NiMemoryStream*>(stream);
    m_uiInputPos = stream->GetPosition();
    m_uiInputEnd = stream->GetSize();
    m_bShortRead = false;
    // Memory input is read in place; the reader's position follows once the load ends.
    // Only a plain reader: a derived one may answer another size than its bytes.
    if (m_pkMemoryInput && typeid(*stream) == typeid(NiMemoryStream))
        m_pcInput = m_pkMemoryInput->GetBuffer();
    const bool loaded = LoadStream();
    if (m_pcInput)
        m_pkMemoryInput->Seek(static_cast<std::int64_t>(m_uiInputPos), NiBinaryStream::SEEK_FROM_START);
    m_pkInput = nullptr;
    m_pkMemoryInput = nullptr;
    m_pcInput = nullptr;
    m_uiInputPos = m_uiInputEnd = 0;
    return loaded;
}

bool NiSceneStream::Load(const void* buffer, std::size_t size)
{
    NiMemoryStream reader(buffer, size);
    return Load(&reader);
}

bool NiSceneStream::Load(const char* fileName)
{
    m_pkTexts->fileName = fileName ? fileName : "";
    m_pkTexts->searchPath.SetDefaultPath(fileName);
    // No buffer of our own: the file goes in one read, and the rare field-by-field
    // fallback below is buffered by the C library.
    NiBinaryStream* reader = NiCreateFileStream(fileName, 0, 0);
    if (!reader || !reader->IsGood())
    {
        delete reader;
        SetLoadError(ERROR_CANNOT_OPEN, "Cannot open file.");
        return false;
    }
    // Read whole and loaded from memory: one read, and every field taken from the buffer
    // rather than through a call on the file stream.
    std::size_t size = 0;
    std::unique_ptr<char[]> bytes = ReadWholeStream(*reader, size);
    // Without the memory for it the file is read through the stream from its start.
    const bool loaded = bytes ? Load(bytes.get(), size)
                              : reader->Seek(0, NiBinaryStream::SEEK_FROM_START) && Load(reader);
    delete reader;
    return loaded;
}

std::size_t NiSceneStream::Read(void* buffer, std::size_t n)
{
    std::size_t got = 0;
    if (m_pcInput && !m_bShortRead)
    {
        // Memory input (the common case) is copied directly, as much as is there.
        const std::uint64_t left = m_uiInputEnd > m_uiInputPos ? m_uiInputEnd - m_uiInputPos : 0;
        got = n < left ? n : static_cast<std::size_t>(left);
        std::memcpy(buffer, m_pcInput + m_uiInputPos, got);
    }
    else if (m_pkInput && !m_bShortRead)
    {
        got = m_pkInput->Read(buffer, n);
    }
    m_uiInputPos += got;
    if (got < n)
    {
        // Past the end (or after damage) every value reads as zero.
        std::memset(static_cast<char*>(buffer) + got, 0, n - got);
        m_bShortRead = true;
    }
    return got;
}

bool NiSceneStream::ReadBool()
{
    std::uint8_t value = 0;
    ReadU8(value);
    return value != 0;
}

bool NiSceneStream::ReadFlag()
{
    if (m_uiVersion >= MakeVersion(4, 1, 0, 0))
        return ReadBool();
    std::uint32_t value = 0;
    ReadU32(value);
    return value != 0;
}

bool NiSceneStream::CheckCount(std::uint64_t count, std::uint64_t elementSize)
{
    if (elementSize != 0 && count > GetBytesLeft() / elementSize)
    {
        m_bShortRead = true;
        return false;
    }
    return true;
}

char* NiSceneStream::ReadString()
{
    bool inBlock = false;
    return ReadText(*this, nullptr, inBlock);
}

char* NiSceneStream::ReadString(bool& inBlock)
{
    return ReadText(*this, &m_pkTexts->names, inBlock);
}

void NiSceneStream::ReadLinkID()
{
    std::uint32_t id = kNullLink;
    ReadU32(id);
    m_kLinkIds.Add(id);
}

std::uint32_t NiSceneStream::ReadLinkIDList()
{
    std::uint32_t count = 0;
    ReadU32(count);
    if (!CheckCount(count, 4))
        count = 0;
    m_kLinkCounts.Add(count);
    for (std::uint32_t i = 0; i < count; ++i)
        ReadLinkID();
    return count;
}

void NiSceneStream::PushLinkCount(std::uint32_t count)
{
    m_kLinkCounts.Add(count);
}

inline void NiSceneStream::BeginHolder(std::uint32_t index)
{
    LinkGraph& graph = *m_pkGraph;
    graph.Reserve(m_kObjects.GetEndIndex());
    graph.holder = index;
    graph.NextCall();
    graph.pending.clear();
    // A later call may drop references taken earlier: measure those targets too. Apart,
    // since most holders have none and this runs for every object twice.
    if (graph.first[index] != LinkGraph::kNoEdge)
        graph.MeasureHeld(m_kObjects);
}

inline void NiSceneStream::EndHolder()
{
    // Most calls take no counted link: nothing to settle.
    LinkGraph& graph = *m_pkGraph;
    if (graph.holder != LinkGraph::kNoHolder && !graph.pending.empty())
        graph.Settle(m_kObjects);
    graph.pending.clear();
    graph.holder = LinkGraph::kNoHolder;
}

NiObjectGroup* NiSceneStream::GetGroupByIndex(std::uint32_t index)
{
    if (index == 0)
        return nullptr;
    if (index >= m_kGroups.GetEndIndex())
    {
        m_bShortRead = true;
        return nullptr;
    }
    return m_kGroups.GetAt(index);
}

std::uint32_t NiSceneStream::GetGroupIndex(const NiObjectGroup* group) const
{
    if (!group)
        return 0;
    for (std::uint32_t i = 1; i < m_kGroups.GetEndIndex(); ++i)
        if (m_kGroups.GetAt(i) == group)
            return i;
    return 0;
}

NiObject* NiSceneStream::LookupTexture(const char* fileName, const NiObject* exclude) const
{
    return m_spTextureNames ? m_spTextureNames->Lookup(fileName, exclude) : nullptr;
}

void NiSceneStream::RegisterTexture(const char* fileName, NiObject* texture)
{
    if (m_spTextureNames)
        m_spTextureNames->Insert(fileName, texture);
}

void NiSceneStream::SetLoadError(std::uint32_t code, const char* text, const char* prefix)
{
    m_uiErrorCode = code;
    m_pkTexts->errorText = prefix ? std::string(prefix) + text : std::string(text);
}

bool NiSceneStream::FailDamaged()
{
    SetLoadError(ERROR_DAMAGED, kDamagedText);
    ResetLoadTables();
    return false;
}

bool NiSceneStream::LoadHeader()
{
    char line[kHeaderLine];
    m_uiInputPos += m_pkInput->ReadLine(line, sizeof(line));
    if (!std::strstr(line, "File Format"))
    {
        SetLoadError(ERROR_NOT_NIF, "Not a NIF file");
        return false;
    }
    std::uint32_t version = 0;
    ReadU32(version);
    if (m_bShortRead)
    {
        SetLoadError(ERROR_DAMAGED, kDamagedText);
        return false;
    }
    if (version < kMinVersion)
    {
        SetLoadError(ERROR_VERSION_TOO_OLD, "NIF version is too old.");
        return false;
    }
    if (version > kWriteVersion)
    {
        SetLoadError(ERROR_VERSION_UNKNOWN, "Unknown NIF version.");
        return false;
    }
    // A file without the field has user version 0 (not whatever an earlier, failed
    // load left).
    std::uint32_t userVersion = 0;
    if (version >= MakeVersion(10, 0, 1, 8))
        ReadU32(userVersion);
    if (userVersion > 0)
    {
        SetLoadError(ERROR_VERSION_UNKNOWN, "Unknown NIF user defined version.");
        return false;
    }
    std::uint32_t count = 0;
    ReadU32(count);
    // Each object takes at least a two-byte type index (newer files) or a four-byte
    // class-name length (older files), so the count is bounded by the file.
    if (m_bShortRead || !CheckCount(count, version >= MakeVersion(5, 0, 0, 1) ? 2 : 4))
    {
        SetLoadError(ERROR_DAMAGED, kDamagedText);
        return false;
    }
    m_uiVersion = version;
    m_uiUserVersion = userVersion;
    m_uiObjectCount = count;
    m_kObjects.SetSize(count);
    return true;
}

bool NiSceneStream::ReadBlockTypes()
{
    std::uint16_t typeCount = 0;
    ReadU16(typeCount);
    CreateFunction* functions = new CreateFunction[typeCount ? typeCount : 1];
    m_pkTexts->blockTypes.clear();
    m_pkTexts->objectTypes.clear();
    m_pkTexts->objectTypes.reserve(m_uiObjectCount);
    bool ok = true;
    for (std::uint32_t t = 0; t < typeCount && ok; ++t)
    {
        std::uint32_t length = 0;
        ReadU32(length);
        if (!CheckCount(length, 1))
            break;
        std::string name(length < kMaxTypeName ? length : kMaxTypeName, '\0');
        Read(name.data(), name.size());
        if (m_bShortRead)
            break;
        m_pkTexts->blockTypes.push_back(name);
        functions[t] = nullptr;
        if (length > kMaxTypeName || !NiSceneStreamInternals::FindCreateFunction(name.c_str(), functions[t]) ||
            !functions[t])
        {
            SetLoadError(ERROR_NO_CREATE_FUNCTION, kNoCreateFunction, name.c_str());
            ok = false;
        }
    }
    if (ok && m_bShortRead)
    {
        SetLoadError(ERROR_DAMAGED, kDamagedText);
        ok = false;
    }
    for (std::uint32_t i = 0; ok && i < m_uiObjectCount; ++i)
    {
        std::uint16_t type = 0;
        ReadU16(type);
        if (m_bShortRead || type >= typeCount)
        {
            SetLoadError(ERROR_DAMAGED, kDamagedText);
            ok = false;
            break;
        }
        NiObject* object = functions[type]();
        if (!object)
        {
            SetLoadError(ERROR_NO_CREATE_FUNCTION, "cannot create object.");
            ok = false;
            break;
        }
        AddToObjectTable(object, true);
        m_pkTexts->objectTypes.push_back(type);
    }
    delete[] functions;
    return ok;
}

bool NiSceneStream::ReadGroups()
{
    std::uint32_t groupCount = 0;
    ReadU32(groupCount);
    if (!CheckCount(groupCount, 4))
        return false;
    m_kGroups.RemoveAll();
    m_kGroups.SetSize(groupCount + 1);
    m_kGroups.SetAt(0, nullptr);
    // The groups hold arrays read later from the file, so together they cannot exceed
    // what is left of it.
    std::uint64_t total = 0;
    const std::uint64_t left = GetBytesLeft() - std::uint64_t{groupCount} * 4;
    for (std::uint32_t i = 1; i <= groupCount; ++i)
    {
        std::uint32_t size = 0;
        ReadU32(size);
        total += size;
        if (m_bShortRead || total > left)
        {
            m_bShortRead = true;
            return false;
        }
        m_kGroups.SetAt(i, new NiObjectGroup(size));
    }
    return true;
}

bool NiSceneStream::LoadObject()
{
    std::uint32_t length = 0;
    ReadU32(length);
    if (!CheckCount(length, 1))
        return false;
    std::string name(length < kMaxOldClassName ? length : kMaxOldClassName, '\0');
    Read(name.data(), name.size());
    if (m_bShortRead)
        return false;
    m_pkTexts->oldClassName = name;
    NiObject* object = length > kMaxOldClassName ? nullptr : CreateObjectByName(name.c_str());
    if (!object)
    {
        SetLoadError(ERROR_NO_CREATE_FUNCTION, kNoCreateFunction, name.c_str());
        return false;
    }
    AddToObjectTable(object, true);
    BeginHolder(m_kObjects.GetEndIndex() - 1);
    object->LoadBinary(*this);
    EndHolder();
    m_spReplaced = nullptr;
    return true;
}

bool NiSceneStream::CheckLoadState()
{
    if (m_iLoadState == LOAD_ABORT_REQUESTED)
        return false;
    if (m_iLoadState == LOAD_PAUSE_REQUESTED)
        SuspendBackgroundLoad();
    return true;
}

bool NiSceneStream::LoadStream()
{
    if (!LoadHeader())
    {
        ResetLoadTables();
        return false;
    }
    m_uiObjectsRead = m_uiObjectsLinked = m_uiObjectsPostLinked = 0;
    m_uiOldControllerFlags = 0;
    m_uiSavedObjectFlags = 0;
    m_uiOldPropertyFlags = 0;
    m_bMissingCreateFunction = false;
    RemoveAllObjects();

    const bool typed = m_uiVersion >= MakeVersion(5, 0, 0, 1);
    if (typed && !ReadBlockTypes())
    {
        ResetLoadTables();
        return false;
    }
    m_kGroups.RemoveAll();
    if (m_uiVersion >= MakeVersion(5, 0, 0, 6) && !ReadGroups())
        return FailDamaged();

    for (std::uint32_t i = 0; i < m_uiObjectCount; ++i)
    {
        if (!CheckLoadState())
        {
            ResetLoadTables();
            return false;
        }
        m_uiObjectsRead = i;
        if (typed)
        {
            NiSceneStreamInternals::FetchAhead(m_kObjects, i);
            BeginHolder(i);
            m_kObjects.GetAt(i)->LoadBinary(*this);
            EndHolder();
            m_spReplaced = nullptr;
        }
        else if (!LoadObject())
        {
            if (m_uiErrorCode == ERROR_NO_CREATE_FUNCTION && !m_bShortRead)
            {
                ResetLoadTables();
                return false;
            }
            return FailDamaged();
        }
        if (m_bMissingCreateFunction)
        {
            ResetLoadTables();
            return false;
        }
        if (m_bShortRead)
            return FailDamaged();
    }
    m_uiObjectsRead = m_uiObjectCount;

    ReadRootObjects();
    if (m_bShortRead)
        return FailDamaged();

    for (std::uint32_t i = 0; i < m_uiObjectCount; ++i)
    {
        if (!CheckLoadState())
        {
            ResetLoadTables();
            return false;
        }
        NiSceneStreamInternals::FetchAhead(m_kObjects, i);
        if (NiObject* object = m_kObjects.GetAt(i))
        {
            BeginHolder(i);
            object->ResolveLinks(*this);
            EndHolder();
        }
        m_uiObjectsLinked = i + 1;
    }
    // Before the conversions of AfterResolveLinks, which may move what the slots are in.
    DropUnheldPlainLinks();
    for (std::uint32_t i = 0; i < m_uiObjectCount; ++i)
    {
        if (!CheckLoadState())
        {
            ResetLoadTables();
            return false;
        }
        NiSceneStreamInternals::FetchAhead(m_kObjects, i);
        if (NiObject* object = m_kObjects.GetAt(i))
            object->AfterResolveLinks(*this);
        m_uiObjectsPostLinked = i + 1;
    }
    if (m_bShortRead)
        return FailDamaged();

    if (m_iLoadState == LOAD_ABORT_REQUESTED)
    {
        ResetLoadTables();
        return false;
    }
    CheckLoadState();
    if (const NiPtrArray<void>* registered = NiSceneStreamInternals::PostLoadCallbacks();
        registered && registered->GetUsedCount())
    {
        const NiPtrArray<void>& callbacks = *registered;
        for (std::uint32_t r = 0; r < m_kTopObjects.GetEndIndex(); ++r)
        {
            NiObject* root = m_kTopObjects.GetAt(r);
            if (!root)
                continue;
            for (std::uint32_t c = 0; c < callbacks.GetEndIndex(); ++c)
                if (void* word = callbacks.GetAt(c))
                    reinterpret_cast<PostLoadCallback>(word)(*this, root);
        }
    }
    if (m_iLoadState == LOAD_ABORT_REQUESTED)
    {
        ResetLoadTables();
        return false;
    }
    if (m_uiVersion < MakeVersion(4, 1, 0, 12))
        FixOldUpdateFlags();
    m_pkGraph->HandOver(m_kObjects);
    ResetLoadTables();
    return true;
}

void NiSceneStream::ReadRootObjects()
{
    std::uint32_t count = 0;
    ReadU32(count);
    if (!CheckCount(count, 4))
        return;
    m_kTopObjects.RemoveAll();
    m_kTopObjects.SetSize(count);
    LinkGraph& graph = *m_pkGraph;
    graph.Reserve(m_kObjects.GetEndIndex());
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::uint32_t id = kNullLink;
        ReadU32(id);
        NiObject* root = ResolveCounted(id, NiObject::ms_kClassInfo, false);
        m_kTopObjects.SetAt(i, root);
        if (root)
            ++graph.known[id];
    }
}

void NiSceneStream::ReplaceCurrentObject(NiObject* object)
{
    // The object being read is still inside its LoadBinary: it lives until that returns.
    m_spReplaced = m_kObjects.GetAt(m_uiObjectsRead);
    SetInObjectTable(m_uiObjectsRead, object);
}

void NiSceneStream::AddToObjectTable(NiObject* object, bool fresh)
{
    if (fresh)
        object->AdoptFirstReference();
    else
        object->AddReference();
    m_kObjects.Add(object);
}

void NiSceneStream::SetInObjectTable(std::uint32_t index, NiObject* object)
{
    NiObject* old = m_kObjects.GetAt(index);
    if (old == object)
        return;
    if (object)
        object->AddReference();
    m_pkGraph->replaced = true;
    m_kObjects.SetAt(index, object);
    if (old)
        old->DropReference();
}

void NiSceneStream::EmptyObjectTable()
{
    // Last to first, as a counted array drops its entries; the objects' counts are
    // fetched a few entries ahead, since most of them have left the cache by now.
    constexpr std::uint32_t kAhead = 8;
    const LinkGraph& graph = *m_pkGraph;
    for (std::uint32_t i = m_kObjects.GetEndIndex(); i-- > 0;)
    {
        if (i >= kAhead && !graph.IsHandedOver(i - kAhead))
            if (NiObject* ahead = m_kObjects.GetAt(i - kAhead))
                __builtin_prefetch(ahead, 1);
        NiObject* object = m_kObjects.GetAt(i);
        if (object && !graph.IsHandedOver(i))
            object->DropReference();
    }
    m_kObjects.RemoveAll();
}

void NiSceneStream::FixOldUpdateFlags()
{
    for (std::uint32_t i = 0; i < m_kObjects.GetEndIndex(); ++i)
    {
        NiObject* object = m_kObjects.GetAt(i);
        if (!NiIsOfClass(NiAVObject::ms_kClassInfo, object))
            continue;
        auto* sceneObject = static_cast<NiAVObject*>(object);
        if (!sceneObject->GetParent())
            NiNode::SetSelectiveUpdateBitsBelow(sceneObject);
    }
}

const char* NiSceneStream::GetBlockClassName() const
{
    if (m_uiVersion < MakeVersion(5, 0, 0, 1))
        return m_pkTexts->oldClassName.c_str();
    const std::vector<std::uint16_t>& types = m_pkTexts->objectTypes;
    if (m_uiObjectsRead < types.size() && types[m_uiObjectsRead] < m_pkTexts->blockTypes.size())
        return m_pkTexts->blockTypes[types[m_uiObjectsRead]].c_str();
    return "";
}

void NiSceneStream::ReportMissingCreateFunction(const char* className)
{
    SetLoadError(ERROR_NO_CREATE_FUNCTION, kNoCreateFunction, className ? className : "");
    m_bMissingCreateFunction = true;
}

void NiSceneStream::ResetLoadTables()
{
    NiEngineLock lock;
    m_pkTexts->blockTypes.clear();
    m_pkTexts->objectTypes.clear();
    m_pkTexts->oldClassName.clear();
    m_pkTexts->names.Finish();
    EmptyObjectTable();
    m_kObjects.SetSize(0);
    m_kLinkIds.Reset();
    m_kLinkCounts.Reset();
    m_uiLinkCursor = m_uiCountCursor = 0;
    m_pkGraph->Clear();
}
