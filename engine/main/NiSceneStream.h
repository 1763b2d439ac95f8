#pragma once
// Reads and writes NIF files: a header, a block-type table, a group table, the object
// blocks in order and the top-level list. Objects are created by class name through
// the process-wide create-function registry, read in file order, linked by index and
// handed back as top-level objects. Reads 3.3.0.11 to 10.2.0.0, writes 10.2.0.0.
//
// A class's streaming operations use this interface:
//  - LoadBinary reads its block after its base's, with the typed reads, and queues
//    every link id (ReadLinkID, ReadLinkIDList, PushLinkCount);
//  - ResolveLinks takes them back in the same order (NextLinkedObject with the class
//    it expects, NextLinkCount); a link kept in a plain (uncounted) pointer is taken
//    with NextPlainLink (or ReadPlainLinkNow) instead;
//  - RegisterForSave registers the objects it links to; SaveBinary writes with the
//    typed writes and WriteLinkIndex.
// Counts and lengths read from a file are checked against the bytes left (CheckCount);
// a read past the end, an impossible count or an index out of range marks the stream
// damaged (short read), and the load then fails with error 6 after the block.
//
// Damaged files can link anything to anything, so the stream guards the graph it hands
// back: a counted link that would close a cycle of counted references (a leak) is refused,
// and once every link is resolved a plain link to an object the loaded graph does not hold
// (one that dies with the load tables) is emptied. Each drop gets one log record.
#include <cstddef>
#include <cstdint>

#include "engine/main/NiPointerMap.h"
#include "engine/main/NiPtrArray.h"
#include "engine/main/NiPtrSet.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRefPtrArray.h"

class NiBinaryStream;
class NiClassInfo;
class NiMemoryStream;
class NiObject;
class NiObjectGroup;
class NiSearchPath;
class NiTextureNameMap;

class NiSceneStream
{
public:
    using CreateFunction = NiObject* (*)();
    using PostLoadCallback = void (*)(NiSceneStream& stream, NiObject* topLevelObject);

    enum ErrorCode : std::uint32_t
    {
        ERROR_NONE = 0,
        ERROR_CANNOT_OPEN = 1,
        ERROR_NOT_NIF = 2,
        ERROR_VERSION_TOO_OLD = 3,
        ERROR_VERSION_UNKNOWN = 4,
        ERROR_NO_CREATE_FUNCTION = 5,
        ERROR_DAMAGED = 6,
    };
    enum LoadState : int
    {
        LOAD_IDLE = 0,
        LOAD_RUNNING = 1,
        LOAD_ABORT_REQUESTED = 2,
        LOAD_PAUSE_REQUESTED = 3,
        LOAD_PAUSED = 4,
    };

    static constexpr std::uint32_t MakeVersion(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        return (a << 24) | (b << 16) | (c << 8) | d;
    }
    // 3.3.0.11 and 10.2.0.0.
    static constexpr std::uint32_t kMinVersion = 0x0303000Bu;
    static constexpr std::uint32_t kWriteVersion = 0x0A020000u;
    // The link id of a null reference.
    static constexpr std::uint32_t kNullLink = 0xFFFFFFFFu;

    NiSceneStream();
    virtual ~NiSceneStream();
    NiSceneStream(const NiSceneStream&) = delete;
    NiSceneStream& operator=(const NiSceneStream&) = delete;

    // --- loading and saving ------------------------------------------------------------
    // Each load replaces the top-level list. False with an error code and text.
    virtual bool Load(NiBinaryStream* stream);
    // Reads the caller's buffer (not copied, not freed).
    virtual bool Load(const void* buffer, std::size_t size);
    // fileName is system text; the search path's default directory becomes its folder.
    virtual bool Load(const char* fileName);
    virtual bool Save(NiBinaryStream* stream);
    // The written bytes become the caller's (delete[] them).
    virtual bool Save(char*& buffer, std::size_t& size);
    // Writes a temporary file and renames it over fileName, so a failed save leaves the
    // old file. False (no error code) when it cannot be written.
    virtual bool Save(const char* fileName);

    // False when the object is already registered; else it gets the next link id.
    virtual bool AddObjectToSave(NiObject* object);
    // For a loader that turns the object being read into another one.
    virtual void ReplaceCurrentObject(NiObject* object);
    // -1 for null or an object not registered.
    virtual std::int32_t LinkIndexOf(const NiObject* object) const;
    virtual void WriteLinkIndex(const NiObject* object);

    // --- versions and raw data (for the classes' blocks) --------------------------------
    std::uint32_t GetVersion() const { return m_uiVersion; }
    std::uint32_t GetUserVersion() const { return m_uiUserVersion; }

    // Bytes actually read; a short read zero-fills the rest and marks the stream.
    std::size_t Read(void* buffer, std::size_t n);
    std::size_t Write(const void* buffer, std::size_t n);
    void ReadU8(std::uint8_t& value) { ReadInPlace(&value, 1); }
    void ReadU16(std::uint16_t& value) { ReadInPlace(&value, 2); }
    void ReadU32(std::uint32_t& value) { ReadInPlace(&value, 4); }
    void ReadI32(std::int32_t& value) { ReadInPlace(&value, 4); }
    void ReadFloat(float& value) { ReadInPlace(&value, 4); }
    void ReadFloats(float* values, std::uint32_t count) { ReadInPlace(values, std::size_t{count} * 4); }
    // One byte, non-zero is true.
    bool ReadBool();
    // A presence flag: one byte from 4.1.0.0, a 32-bit word in older files; non-zero is true.
    bool ReadFlag();
    void WriteU8(std::uint8_t value) { Write(&value, 1); }
    void WriteU16(std::uint16_t value) { Write(&value, 2); }
    void WriteU32(std::uint32_t value) { Write(&value, 4); }
    void WriteI32(std::int32_t value) { Write(&value, 4); }
    void WriteFloat(float value) { Write(&value, 4); }
    void WriteFloats(const float* values, std::uint32_t count) { Write(values, std::size_t{count} * 4); }
    void WriteBool(bool value) { WriteU8(value ? 1 : 0); }

    // Bytes of the input not yet read.
    std::uint64_t GetBytesLeft() const { return m_uiInputEnd > m_uiInputPos ? m_uiInputEnd - m_uiInputPos : 0; }
    // True when count elements of elementSize bytes can still be in the input; else
    // the stream is marked damaged.
    bool CheckCount(std::uint64_t count, std::uint64_t elementSize);
    bool IsShortRead() const { return m_bShortRead; }
    // Read, copied straight from memory input while the bytes are there: the typed
    // reads of every block come here, so the common case costs no call.
    void ReadInPlace(void* buffer, std::size_t n)
    {
        if (m_pcInput && !m_bShortRead && m_uiInputEnd >= m_uiInputPos && m_uiInputEnd - m_uiInputPos >= n)
        {
            __builtin_memcpy(buffer, m_pcInput + m_uiInputPos, n);
            m_uiInputPos += n;
            return;
        }
        Read(buffer, n);
    }
    void MarkShortRead() { m_bShortRead = true; }

    // A u32 length and the bytes; a length of 0 gives null, else a new terminated
    // buffer (delete[] it). A length beyond the bytes left gives null and damage.
    char* ReadString();
    // The same for a short text kept for the life of the loaded objects (a name): it goes
    // into the load's shared text block and inBlock is set; free it with NiTextBlock::Free.
    char* ReadString(bool& inBlock);
    // Length 0 for null or empty, else the length and the bytes.
    void WriteString(const char* text);

    // --- links ------------------------------------------------------------------------
    // In LoadBinary: reads one link id and queues it.
    void ReadLinkID();
    // Reads a count, queues it on the count queue, then reads and queues that many ids.
    std::uint32_t ReadLinkIDList();
    // Queues a count the loader computed itself.
    void PushLinkCount(std::uint32_t count);
    // In ResolveLinks: the object of the next queued id when it is of class expected
    // (or derived); null for the null id, an id outside the table or another class.
    NiObject* NextLinkedObject(const NiClassInfo& expected);
    template <class T> T* NextLinkedObject(bool plain = false)
    {
        return static_cast<T*>(NextLinkedObject(T::ms_kClassInfo, plain));
    }
    std::uint32_t NextLinkCount();
    // A link into a plain pointer: slot gets the object as NextLinkedObject gives it,
    // never refused as a cycle, and emptied after the load when the graph does not hold
    // the object. linkName (static text) names the link in the log record. The slot must
    // stay where it is until the load ends.
    template <class T> void NextPlainLink(T*& slot, const char* linkName)
    {
        slot = static_cast<T*>(NextLinkedObject(T::ms_kClassInfo, true));
        KeepPlainLink(&slot, &ReadSlot<T>, &ClearSlot<T>, linkName);
    }
    // The same for a plain link read at once (ReadLinkNow).
    template <class T> void ReadPlainLinkNow(T*& slot, const char* linkName)
    {
        slot = static_cast<T*>(ReadLinkNow(T::ms_kClassInfo, true));
        KeepPlainLink(&slot, &ReadSlot<T>, &ClearSlot<T>, linkName);
    }
    // A plain link kept where no slot can be watched (a list): only exempt from the
    // cycle check, so the holder must not outlive its object some other way.
    NiObject* NextLinkedObject(const NiClassInfo& expected, bool plain);
    // Reads an id and resolves it at once (all objects of 5.0.0.1-or-newer files exist
    // before any block is read).
    NiObject* ReadLinkNow(const NiClassInfo& expected, bool plain = false);
    template <class T> T* ReadLinkNow(bool plain = false)
    {
        return static_cast<T*>(ReadLinkNow(T::ms_kClassInfo, plain));
    }

    // The group of a group index read from a block (0 = none); an index beyond the
    // table gives null and damage.
    NiObjectGroup* GetGroupByIndex(std::uint32_t index);
    std::uint32_t GetGroupIndex(const NiObjectGroup* group) const;

    // Flags of old controllers, kept for the subclasses that read option bits there.
    std::uint32_t GetOldControllerFlags() const { return m_uiOldControllerFlags; }
    void SetOldControllerFlags(std::uint32_t flags) { m_uiOldControllerFlags = flags; }
    // The object-flags word of an old file's scene object (before its last conversion),
    // left for the subclass blocks that keep their own switches there.
    std::uint32_t GetSavedObjectFlags() const { return m_uiSavedObjectFlags; }
    void SetSavedObjectFlags(std::uint32_t flags) { m_uiSavedObjectFlags = flags; }
    // The flags word every property of an old file carries, left for the class to take
    // what it needs from.
    std::uint32_t GetOldPropertyFlags() const { return m_uiOldPropertyFlags; }
    void SetOldPropertyFlags(std::uint32_t flags) { m_uiOldPropertyFlags = flags; }
    // The class name the file gives the block being read ("" outside a load).
    const char* GetBlockClassName() const;
    // For a block that needs an object of a class without a create function: the load
    // stops after this block with error 5 and the class name.
    void ReportMissingCreateFunction(const char* className);

    // Textures shared by file name within this stream.
    NiObject* LookupTexture(const char* fileName, const NiObject* exclude) const;
    void RegisterTexture(const char* fileName, NiObject* texture);
    NiSearchPath& GetSearchPath();

    // --- top-level objects and results --------------------------------------------------
    void AddTopLevelObject(NiObject* object);
    // Entries, nulls included.
    std::uint32_t GetTopLevelObjectCount() const;
    NiObject* GetTopLevelObject(std::uint32_t index) const;
    // Empties the top-level list under the engine lock.
    void RemoveAllObjects();

    std::uint32_t GetErrorCode() const { return m_uiErrorCode; }
    // The text of the last error ("" when there was none).
    const char* GetErrorText() const;
    // The last file name given to a load or save by name.
    const char* GetFileName() const;

    // --- background loading (never started in this program) ---------------------------
    // Objects read / N and (objects linked + post-linked) / 2N.
    void GetLoadProgress(float& readProgress, float& linkProgress) const;
    // The load state; with a progress wanted and a running or paused load, the progress.
    int PollBackgroundLoad(float* readProgress, float* linkProgress);
    // Waits for a background load and returns its result byte.
    std::uint8_t FinishBackgroundLoad();

    // --- process-wide registries ------------------------------------------------------
    static void CreateRegistries();
    static void DestroyRegistries();
    // name must outlive the registration (class names are static text); a second
    // registration of a name replaces the first.
    static void RegisterCreateFunction(const char* name, CreateFunction function);
    static void UnregisterCreateFunction(const char* name);
    static NiObject* CreateObjectByName(const char* name);
    static void RegisterPostLoadCallback(PostLoadCallback callback);
    static void UnregisterPostLoadCallback(PostLoadCallback callback);

    // "a.b.c.d" -> (a << 24) | (b << 16) | (c << 8) | d; 0 for a malformed text.
    static std::uint32_t ParseVersionString(const char* text);

protected:
    virtual bool LoadHeader();
    virtual void SaveHeader();
    virtual bool LoadStream();
    virtual bool SaveStream();
    virtual void RegisterRootsForSave();
    virtual void ReadRootObjects();
    virtual void WriteRootObjects();
    // Files before 5.0.0.1: one object preceded by its class name.
    virtual bool LoadObject();

    using SlotRead = NiObject* (*)(const void* slot);
    using SlotClear = void (*)(void* slot);
    template <class T> static NiObject* ReadSlot(const void* slot) { return *static_cast<T* const*>(slot); }
    template <class T> static void ClearSlot(void* slot) { *static_cast<T**>(slot) = nullptr; }
    void KeepPlainLink(void* slot, SlotRead read, SlotClear clear, const char* linkName);

    void SetLoadError(std::uint32_t code, const char* text, const char* prefix = nullptr);
    void ResetLoadTables();
    void SuspendBackgroundLoad();

private:
    bool ReadBlockTypes();
    bool ReadGroups();
    void WriteBlockTypes();
    void BuildGroups();
    void WriteGroups();
    // Pause and abort checks between objects; false when an abort was requested.
    bool CheckLoadState();
    bool FailDamaged();
    // Link bookkeeping of the object whose LoadBinary, ResolveLinks or AfterResolveLinks
    // runs: the counted references it takes are measured around the call.
    void BeginHolder(std::uint32_t index);
    void EndHolder();
    NiObject* ResolveCounted(std::uint32_t id, const NiClassInfo& expected, bool plain);
    bool ReachesHolder(std::uint32_t from, std::uint32_t holder);
    void DropUnheldPlainLinks();
    // fresh: the object was just created here and nobody else knows of it yet.
    void AddToObjectTable(NiObject* object, bool fresh);
    void SetInObjectTable(std::uint32_t index, NiObject* object);
    void EmptyObjectTable();
    // Files before 4.1.0.12: every scene graph read gets its selective-update bits.
    void FixOldUpdateFlags();

    NiRefPtrArray<NiObjectGroup> m_kGroups;
    std::uint32_t m_uiVersion = 0;
    std::uint32_t m_uiUserVersion = 0;
    // File name, search path and error text, kept out of this widely included header.
    struct Texts;
    Texts* m_pkTexts;
    // Counted edges between loaded objects and the plain slots to check.
    struct LinkGraph;
    LinkGraph* m_pkGraph;
    // The link table: one counted reference per entry, taken and dropped by the stream
    // itself (AddToObjectTable, EmptyObjectTable), so that an object it just created is
    // adopted without a locked add.
    NiPtrArray<NiObject> m_kObjects;
    NiRefPtrArray<NiObject> m_kTopObjects;
    NiBinaryStream* m_pkInput = nullptr;
    NiMemoryStream* m_pkMemoryInput = nullptr;
    // The bytes of memory input (position 0), read at m_uiInputPos; null for other input.
    const char* m_pcInput = nullptr;
    // The object ReplaceCurrentObject took out, kept until its LoadBinary returns.
    NiRefPtr<NiObject> m_spReplaced;
    NiBinaryStream* m_pkOutput = nullptr;
    std::uint64_t m_uiInputPos = 0;
    std::uint64_t m_uiInputEnd = 0;
    bool m_bShortRead = false;
    bool m_bWriteFailed = false;
    NiPtrSet m_kLinkIds;
    std::uint32_t m_uiLinkCursor = 0;
    NiPtrSet m_kLinkCounts;
    std::uint32_t m_uiCountCursor = 0;
    NiTPointerMap<NiObject, std::uint32_t> m_kSaveIndices;
    NiRefPtr<NiTextureNameMap> m_spTextureNames;
    std::uint32_t m_uiOldControllerFlags = 0;
    std::uint32_t m_uiSavedObjectFlags = 0;
    std::uint32_t m_uiOldPropertyFlags = 0;
    bool m_bMissingCreateFunction = false;
    std::uint32_t m_uiObjectCount = 0;
    int m_iLoadState = LOAD_IDLE;
    std::uint8_t m_ucLoadResult = 0;
    std::uint32_t m_uiObjectsRead = 0xFFFFFFFFu;
    std::uint32_t m_uiObjectsLinked = 0;
    std::uint32_t m_uiObjectsPostLinked = 0;
    std::uint32_t m_uiErrorCode = ERROR_NONE;
};
