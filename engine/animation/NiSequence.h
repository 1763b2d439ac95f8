#pragma once
// A clip of older files: (target node name, controller) pairs with text keys. Only read;
// controller sequences play it after conversion.
#include <cstdint>
#include <vector>

#include "engine/main/NiObject.h"
#include "engine/main/NiRefPtr.h"

class NiSceneStream;
class NiTextKeyExtraData;
class NiTimeController;

class NiSequence : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiSequence();
    NiSequence(const char* name, std::uint32_t initialSize, std::uint32_t growBy);
    ~NiSequence() override;
    NiSequence(const NiSequence&) = delete;
    NiSequence& operator=(const NiSequence&) = delete;

    // Files from 4.1.0.3 on hold sequences as blocks of their own; older ones as stream helpers.
    static const std::uint32_t kBlockVersion;
    // Initial size and growth of a sequence made from an older file.
    static constexpr std::uint32_t kDefaultSize = 12;

    const char* GetName() const { return m_pcSeqName; }
    void SetName(const char* name);
    // Appends a copy of the name and the controller; the index of the pair.
    std::uint32_t AddNamedController(const char* nodeName, NiTimeController* controller);
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_kNames.size()); }
    const char* GetNameAt(std::uint32_t index) const;
    NiTimeController* GetControllerAt(std::uint32_t index) const;
    NiTextKeyExtraData* GetTextKeys() const { return m_spTextKeys; }
    void SetTextKeys(NiTextKeyExtraData* keys);
    std::uint32_t GetStoredValue() const { return m_uiStoredValue; }
    void SetStoredValue(std::uint32_t value) { m_uiStoredValue = value; }

    // A helper object of a file older than 4.1.0.3 as a sequence (named name, else the
    // helper's name); null for other objects, versions or indices.
    static NiRefPtr<NiSequence> ConvertStreamHelper(NiSceneStream& stream, std::uint32_t index, const char* name);
    // Top-level object index (older files converted); a name renames it.
    static NiRefPtr<NiSequence> SequenceFromStream(NiSceneStream& stream, std::uint32_t index, const char* name);
    static NiRefPtr<NiSequence> SequenceFromFile(const char* fileName, std::uint32_t index, const char* name);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    // The whole record, so that a file holding one loads again.
    void SaveBinary(NiSceneStream& stream) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    char* m_pcSeqName = nullptr;
    std::vector<char*> m_kNames;
    std::vector<NiRefPtr<NiTimeController>> m_kControllers;
    NiRefPtr<NiTextKeyExtraData> m_spTextKeys;
    std::uint32_t m_uiStoredValue = 0;
};
