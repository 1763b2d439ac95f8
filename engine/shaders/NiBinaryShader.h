#pragma once
// A drawable shader made from a binary shader description: the multi-pass shader with
// pass programs built from their file names, bone matrices for skinned geometry, an
// alpha property where its states blend or test, and a time controller on geometry whose
// constants read the time.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NSBUserDefinedDataSet.h"
#include "engine/shaders/NiD3DShader.h"

class NiBinaryShader : public NiD3DShader
{
public:
    static const NiClassInfo ms_kClassInfo;

    NiBinaryShader();
    ~NiBinaryShader() override;

    const NiClassInfo* GetTypeRecord() const override { return &ms_kClassInfo; }
    bool SetupGeometry(NiGeometry* geometry) override;
    // Makes each pass's vertex and pixel programs once; a program that fails is left out.
    bool Initialize(NiDX9Renderer* renderer) override;
    std::uint32_t SetupTransformations(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                       NiDX9GroupData* renderData, NiPropertySet* properties,
                                       NiDynamicEffectState* effects, const NiPlacement& world,
                                       const NiBoundSphere& bound) override;

    std::uint32_t GetBonesPerPartition() const { return m_uiBonesPerPartition; }
    void SetBonesPerPartition(std::uint32_t bones) { m_uiBonesPerPartition = bones; }
    std::uint32_t GetBoneMatrixRows() const { return m_uiBoneMatrixRows; }
    void SetBoneMatrixRows(std::uint32_t rows) { m_uiBoneMatrixRows = rows; }
    std::uint32_t GetBoneMatrixKind() const { return m_uiBoneMatrixKind; }
    void SetBoneMatrixKind(std::uint32_t kind) { m_uiBoneMatrixKind = kind; }
    std::uint32_t GetBinormalTangentMethod() const { return m_uiBinormalTangentMethod; }
    void SetBinormalTangentMethod(std::uint32_t method) { m_uiBinormalTangentMethod = method; }

    NSBUserDefinedDataSet* GetShaderUserDefinedDataSet() const { return m_spShaderUserData; }
    void SetShaderUserDefinedDataSet(NSBUserDefinedDataSet* set) { m_spShaderUserData = set; }
    NSBUserDefinedDataSet* GetImplementationUserDefinedDataSet() const { return m_spImplementationUserData; }
    void SetImplementationUserDefinedDataSet(NSBUserDefinedDataSet* set) { m_spImplementationUserData = set; }
    // Indexed like the passes; null beyond them.
    NSBUserDefinedDataSet* GetPassUserDefinedDataSet(std::uint32_t pass) const;
    void SetPassUserDefinedDataSet(std::uint32_t pass, NSBUserDefinedDataSet* set);
    // Puts the pass at the next index and keeps the per-pass data as long as the passes.
    void AppendPass(NiD3DRenderPass* pass);

private:
    void MakePrograms(NiD3DRenderPass& pass);

    std::uint32_t m_uiBonesPerPartition = 0;
    std::uint32_t m_uiBoneMatrixRows = 0;
    std::uint32_t m_uiBoneMatrixKind = 0;
    std::uint32_t m_uiBinormalTangentMethod = 0;
    NiRefPtr<NSBUserDefinedDataSet> m_spShaderUserData;
    NiRefPtr<NSBUserDefinedDataSet> m_spImplementationUserData;
    std::vector<NiRefPtr<NSBUserDefinedDataSet>> m_kPassUserData;
};
