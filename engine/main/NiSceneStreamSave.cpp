// Saving a scene stream: the objects registered from the top-level ones, the header, block
// types and groups, each object's SaveBinary and the top-level links.
#include "engine/main/NiSceneStream.h"

#include <cstring>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiObjectGroup.h"
#include "engine/main/NiPtrArray.h"
#include "engine/main/NiSceneStreamInternals.h"
#include "platform/win32/Win32.h"

namespace
{
const char* const kHeaderText = "Dedivivu File Format, Version 10.2.0.0\n";
} // namespace

bool NiSceneStream::Save(NiBinaryStream* stream)
{
    if (!stream)
        return false;
    m_pkOutput = stream;
    // A stream that is already bad sets the flag up front, so Write drops every byte and
    // SaveStream, though it still runs to its end, returns false.
    m_bWriteFailed = !stream->IsGood();
    const bool saved = SaveStream();
    m_pkOutput = nullptr;
    return saved;
}

bool NiSceneStream::Save(char*& buffer, std::size_t& size)
{
    NiMemoryStream writer;
    if (!Save(&writer))
    {
        buffer = nullptr;
        size = 0;
        return false;
    }
    // The size is taken while the writer still holds the bytes; after Detach the buffer is the
    // caller's to free.
    size = static_cast<std::size_t>(writer.GetSize());
    buffer = writer.Detach();
    return true;
}

bool NiSceneStream::Save(const char* fileName)
{
    if (!fileName)
        return false;
    m_pkTexts->fileName = fileName;
    m_pkTexts->searchPath.SetDefaultPath(fileName);
    // The scene is built in memory first, so a save that fails returns before the file on disk is
    // touched.
    NiMemoryStream writer;
    if (!Save(&writer))
        return false;
    return win32::WriteFileReplace(win32::NarrowToWide(fileName), writer.GetBuffer(),
                                   static_cast<std::size_t>(writer.GetSize()));
}

std::size_t NiSceneStream::Write(const void* buffer, std::size_t n)
{
    // The first failure is sticky: later writes are dropped, and callers need no check of their
    // own because SaveStream reports the flag at the end.
    if (!m_pkOutput || m_bWriteFailed)
    {
        m_bWriteFailed = true;
        return 0;
    }
    const std::size_t written = m_pkOutput->Write(buffer, n);
    if (written != n)
        m_bWriteFailed = true;
    return written;
}

void NiSceneStream::WriteString(const char* text)
{
    // Null and empty text both become a bare zero length, which ReadText gives back as null. No
    // terminator is written.
    const std::size_t length = text ? std::strlen(text) : 0;
    WriteU32(static_cast<std::uint32_t>(length));
    if (length)
        Write(text, length);
}

bool NiSceneStream::AddObjectToSave(NiObject* object)
{
    if (!object)
        return false;
    // The index recorded is the slot the append below will fill, so this must come first: with two
    // objects in the table the third gets index 2. Null and already registered objects give false.
    if (!m_kSaveIndices.AddUnique(object, m_kObjects.GetEndIndex()))
        return false;
    NiSceneStreamInternals::GrowToAppend(m_kObjects);
    AddToObjectTable(object, false);
    return true;
}

std::int32_t NiSceneStream::LinkIndexOf(const NiObject* object) const
{
    std::uint32_t index = 0;
    if (!object || !m_kSaveIndices.GetAt(object, index))
        return -1;
    return static_cast<std::int32_t>(index);
}

void NiSceneStream::WriteLinkIndex(const NiObject* object)
{
    // For a null or unregistered object the cast turns -1 into 0xFFFFFFFF.
    WriteU32(static_cast<std::uint32_t>(LinkIndexOf(object)));
}

void NiSceneStream::RegisterRootsForSave()
{
    for (std::uint32_t i = 0; i < m_kTopObjects.GetEndIndex(); ++i)
        if (NiObject* root = m_kTopObjects.GetAt(i))
            root->RegisterForSave(*this);
}

void NiSceneStream::SaveHeader()
{
    Write(kHeaderText, std::strlen(kHeaderText));
    WriteU32(kWriteVersion);
    // The user version; LoadHeader refuses anything above zero.
    WriteU32(0);
    WriteU32(m_kObjects.GetEndIndex());
}

void NiSceneStream::WriteBlockTypes()
{
    const std::uint32_t count = m_kObjects.GetEndIndex();
    NiPtrArray<const NiClassInfo> types(0, 16);
    std::uint16_t* indices = new std::uint16_t[count ? count : 1];
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const NiClassInfo* type = m_kObjects.GetAt(i)->GetTypeRecord();
        // Runs of one class are common; look further only on a change.
        if (last >= types.GetEndIndex() || types.GetAt(last) != type)
        {
            // Restarts from the first type, and a class not found is appended at the index where
            // the search stopped. Objects of classes A, A, B, A give the indices 0, 0, 1, 0 and
            // two names.
            last = 0;
            while (last < types.GetEndIndex() && types.GetAt(last) != type)
                ++last;
            if (last == types.GetEndIndex())
                types.Add(type);
        }
        indices[i] = static_cast<std::uint16_t>(last);
    }
    WriteU16(static_cast<std::uint16_t>(types.GetEndIndex()));
    for (std::uint32_t t = 0; t < types.GetEndIndex(); ++t)
        WriteString(types.GetAt(t)->GetName());
    // One two-byte index per object in table order, as ReadBlockTypes reads them after the names.
    Write(indices, std::size_t{count} * 2);
    delete[] indices;
}

void NiSceneStream::BuildGroups()
{
    m_kGroups.RemoveAll();
    // Slot 0 stands for no group, which lets GetGroupIndex return 0 for a group not listed yet.
    m_kGroups.Add(nullptr);
    const std::uint32_t count = m_kObjects.GetEndIndex();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        NiObjectGroup* group = m_kObjects.GetAt(i)->GetGroup();
        if (group && GetGroupIndex(group) == 0)
        {
            // Clears the size left by an earlier load or save before the second pass sums it anew:
            // members of 40 and 24 bytes make 64.
            group->SetSize(0);
            m_kGroups.Add(group);
        }
    }
    for (std::uint32_t i = 0; i < count; ++i)
    {
        NiObject* object = m_kObjects.GetAt(i);
        if (NiObjectGroup* group = object->GetGroup())
            group->SetSize(group->GetSize() + object->StreamBlockSize());
    }
}

void NiSceneStream::WriteGroups()
{
    const std::uint32_t end = m_kGroups.GetEndIndex();
    // The null slot 0 is not counted or written; ReadGroups puts it back.
    WriteU32(end > 0 ? end - 1 : 0);
    for (std::uint32_t i = 1; i < end; ++i)
        WriteU32(m_kGroups.GetAt(i)->GetSize());
}

void NiSceneStream::WriteRootObjects()
{
    const std::uint32_t count = m_kTopObjects.GetEndIndex();
    WriteU32(count);
    // A null top-level entry is written too, so the others keep their positions.
    for (std::uint32_t i = 0; i < count; ++i)
        WriteLinkIndex(m_kTopObjects.GetAt(i));
}

bool NiSceneStream::SaveStream()
{
    // The table and the index map must start empty together, since the indices are table
    // positions. Registration then has to finish before the header, which holds the object count,
    // and before any SaveBinary, so that links to objects later in the table already have an
    // index.
    EmptyObjectTable();
    m_kSaveIndices.RemoveAll();
    RegisterRootsForSave();
    SaveHeader();
    WriteBlockTypes();
    BuildGroups();
    WriteGroups();
    for (std::uint32_t i = 0; i < m_kObjects.GetEndIndex(); ++i)
        m_kObjects.GetAt(i)->SaveBinary(*this);
    WriteRootObjects();
    // Drops the references that AddObjectToSave took.
    EmptyObjectTable();
    m_kObjects.SetSize(0);
    m_kSaveIndices.RemoveAll();
    return !m_bWriteFailed;
}
