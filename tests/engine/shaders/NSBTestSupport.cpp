/*
 * Supplies the shader tests with ready descriptions and with bytes to load. The byte builders
 * compose hand-written files by joining words and texts, the two shader builders go through the
 * normal building calls, and Save and Load carry a shader through a memory stream. The small
 * fillers for constant maps and user data are called at several levels of the full shader, with
 * different names so that a mix-up between levels shows.
 */
#include "NSBTestSupport.h"

#include <gtest/gtest.h>

#include "engine/main/NiMemoryStream.h"
#include "engine/shaders/NSBShader.h"

namespace nsbtest
{
Bytes Words(std::initializer_list<std::uint32_t> words)
{
    Bytes bytes;
    // Shifting writes the lowest byte first whatever the host's byte order: 0x01020304 gives 04 03
    // 02 01.
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    return bytes;
}

Bytes Text(const std::string& text)
{
    // The length counts the characters alone and no terminator follows: "ab" gives 02 00 00 00 and
    // then the two letters.
    Bytes bytes = Words({static_cast<std::uint32_t>(text.size())});
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    // The left operand was taken by value, so a chain of sums grows a copy and leaves the caller's
    // bytes unchanged.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

namespace
{
// Puts entries into the main list and the three platform lists. The prefix keeps keys apart
// between the maps of one shader, for example "ipTint" and "pvTint".
void FillMap(NSBConstantMap& map, const char* prefix)
{
    static const float kFour[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    const std::string key = prefix;
    // Defined values are named by the engine's table; matrices are vertex values.
    if (map.GetProgramType() == NSBConstantMap::PROGRAM_VERTEX)
        map.AddEntry("World", 0x20000009, 5, 0, 4, "gWorld", 0, 0, nullptr, true);
    map.AddEntry((key + "Tint").c_str(), 0x1000000A, 0, 4, 1, nullptr, 16, 4, kFour, true);
    // Mask 1 reaches the DX8 list, and mask 6 in the next call reaches DX9 and the console list
    // together. Old holds 1.0 and New 2.0, so swapped lists can be told apart by value.
    map.AddPlatformSpecificEntry(1, (key + "Old").c_str(), 0x10000004, 0, 5, 1, "gOld", 4, 4, kFour, true);
    map.AddPlatformSpecificEntry(6, (key + "New").c_str(), 0x30000004, 0, 6, 1, "gNew", 4, 4, kFour + 1, true);
}

// Builds a set of two blocks that differ in entry type. The block pointers belong to the set, so
// they are used here and only the counted set pointer is handed out.
NiRefPtr<NSBUserDefinedDataSet> MakeUserData(const char* blockName)
{
    static const std::uint32_t kValue = 0xC0FFEE;
    NiRefPtr<NSBUserDefinedDataSet> set = new NSBUserDefinedDataSet;
    NSBUserDefinedDataBlock* block = set->GetBlock(blockName, true);
    block->AddEntry("count", 0x10000003, 4, 4, &kValue, true);
    // Size 5 leaves out the terminator, so readers must go by the stored size and not look for a
    // zero byte.
    block->AddEntry("label", 0x10000002, 5, 1, "hello", true);
    set->GetBlock("second", true)->AddEntry("flag", 0x10000001, 1, 1, "\1", true);
    return set;
}
} // namespace

NiRefPtr<NSBShader> BuildFullShader()
{
    NiRefPtr<NSBShader> shader = new NSBShader;
    shader->SetName("Everything");
    shader->SetDescription("A shader that uses every piece of the format");
    shader->SetUserDefinedDataSet(MakeUserData("shaderData"));

    const float m16[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const float lo[4] = {0, 0, 0, 0};
    const float hi[4] = {1, 1, 1, 1};
    // A zero maximum means no range, so Axis below is stored unranged while Offset and Plane are
    // ranged. Count and Plain do the same for integers.
    const float none[4] = {0, 0, 0, 0};
    shader->GetGlobalAttributeList().AddAttribDesc_Matrix4("gTexTransform", false, m16);
    NSBAttributeList& attributes = shader->GetAttributeList();
    attributes.AddAttribDesc_Bool("Enabled", false, true);
    attributes.AddAttribDesc_UnsignedInt("Count", true, 3, 1, 8);
    attributes.AddAttribDesc_UnsignedInt("Plain", false, 3, 0, 0);
    attributes.AddAttribDesc_Float("Scale", false, 0.5f, 0.0f, 2.0f);
    attributes.AddAttribDesc_Point2("Offset", false, m16, lo, hi);
    attributes.AddAttribDesc_Point3("Axis", false, m16, lo, none);
    attributes.AddAttribDesc_Point4("Plane", false, m16, lo, hi);
    attributes.AddAttribDesc_Matrix3("Basis", false, m16);
    attributes.AddAttribDesc_Matrix4("Frame", false, m16);
    attributes.AddAttribDesc_Color("Tint", false, m16, lo, hi);
    attributes.AddAttribDesc_ColorA("Glow", false, m16);
    attributes.AddAttribDesc_Texture("Detail", false, 2, "detail.dds");

    NSBPackingDef* packing = shader->GetPackingDef("Skinned", true);
    packing->AddPackingEntry(0, 0, 0, 2, 0, 0, 0);
    packing->AddPackingEntry(0, 3, 3, 2, 0, 3, 0);
    packing->AddPackingEntry(1, 7, 5, 1, 0, 5, 0);
    // The top bit of the input marks extra data, here with index 2.
    packing->AddPackingEntry(1, 8, 0x80000002u, 3, 0, 14, 0);
    shader->GetPackingDef("FixedFunction", true)->SetFixedFunction(true);

    // Skipping 1 leaves an empty place between the implementations, which saving and the summary
    // must cope with.
    for (std::uint32_t index : {0u, 2u})
    {
        NSBImplementationDesc* implementation = shader->GetImplementation(index ? "High" : "Low", true, index);
        implementation->SetDescription("implementation");
        implementation->SetClassName(index ? "CustomShader" : nullptr);
        implementation->SetPackingDef("Skinned");
        implementation->SetUserDefinedDataSet(MakeUserData("implementationData"));
        NSBRequirementSet* requirements = implementation->GetRequirements();
        // The index goes into the version's second byte: 0xFFFF0000 for Low and 0xFFFF0200 for
        // High. The summary test relies on this and on the bone counts 0 and 8 set below.
        requirements->SetPSVersion(0xFFFF0000 | (index << 8));
        requirements->SetVSVersion(0xFFFE0000 | (index << 8));
        requirements->SetPlatformFlags(2);
        requirements->SetUsesNiRenderState(true);
        requirements->SetBonesPerPartition(4 * index);
        requirements->SetBoneMatrixRows(3);
        requirements->SetBoneMatrixKind(1);
        requirements->SetBinormalTangentMethod(2);
        requirements->SetSoftwareVPFallback(index != 0);
        implementation->GetRenderStateGroup()->SetState(2, 1, true);
        implementation->GetRenderStateGroup()->SetState(5, 1, false);
        FillMap(*implementation->GetPixelConstantMap(), "ip");
        FillMap(*implementation->GetVertexConstantMap(), "iv");
        implementation->SetSoftwareVP(index != 0);

        NSBPassDesc* pass = implementation->GetPass(0, true);
        pass->SetName("Pass0");
        pass->SetUserDefinedDataSet(MakeUserData("passData"));
        pass->GetRenderStateGroup()->SetState(6, 1, false);
        pass->SetPixelShaderProgramFile(NSBPassDesc::PROGRAM_DX9, "glow.psh");
        // The pixel program fills DX9 and DX8, the vertex program DX9 and the console, so each has
        // one slot left unset.
        pass->SetPixelShaderProgramFile(NSBPassDesc::PROGRAM_DX8, "glow8.psh");
        pass->SetPixelShaderEntryPoint("PSMain");
        pass->SetPixelShaderTarget("ps_2_0");
        pass->SetVertexShaderProgramFile(NSBPassDesc::PROGRAM_DX9, "glow.vsh");
        pass->SetVertexShaderProgramFile(NSBPassDesc::PROGRAM_CONSOLE, "glowx.vsh");
        pass->SetVertexShaderEntryPoint("VSMain");
        pass->SetVertexShaderTarget("vs_2_0");
        FillMap(*pass->GetPixelConstantMap(), "pp");
        FillMap(*pass->GetVertexConstantMap(), "pv");
        pass->m_ucSoftwareVP = 1;
        // Asking for stage 1 also makes stage 0, which stays as created and so covers an untouched
        // stage.
        NSBStageDesc* stage = pass->GetStage(1, true);
        stage->SetName("Detail");
        stage->SetTextureFlags(0x00030000);
        stage->GetStageStateGroup()->SetState(0, 3, false);
        stage->GetSamplerStateGroup()->SetState(4, 2, true);
        stage->SetUseTextureTransform(true);
        stage->SetTextureTransform(m16);
        stage->SetTransformFlags(0x10000001);
        // Has to match the global matrix attribute added near the top of this function.
        stage->SetGlobalName("gTexTransform");
        // Nothing is set on pass 1, so the passes have a gap as well.
        implementation->GetPass(2, true)->SetName("Pass2");
    }
    return shader;
}

NiRefPtr<NSBShader> BuildAdditiveShader(const char* name)
{
    NiRefPtr<NSBShader> shader = new NSBShader;
    shader->SetName(name);
    NSBImplementationDesc* implementation = shader->GetImplementation("Additive", true, 0);
    NSBPassDesc* pass = implementation->GetPass(0, true);
    NSBStateGroup* states = pass->GetRenderStateGroup();
    states->SetState(2, 1, false); // ALPHABLENDENABLE
    // With both blend factors at ONE, the pass adds its colour to what is already in the target.
    states->SetState(5, 1, false); // SRCBLEND ONE
    states->SetState(6, 1, false); // DESTBLEND ONE
    NSBStageDesc* stage = pass->GetStage(0, true);
    // The same flag that the text parser produces for NTM_Base.
    stage->SetTextureFlags(0x00200000); // the base map
    stage->GetStageStateGroup()->SetState(0, 3, false); // COLOROP MODULATE
    // These are the engine's numbers, in which texture is 5 and current is 0; in Direct3D they
    // become 2 and 1.
    stage->GetStageStateGroup()->SetState(2, 5, false); // COLORARG1 TEXTURE
    stage->GetStageStateGroup()->SetState(3, 0, false); // COLORARG2 CURRENT
    return shader;
}

Bytes Save(const NSBShader& shader)
{
    NiMemoryStream stream;
    // A fatal assertion needs a function that returns void, so a failed save is recorded and
    // whatever was written is still returned.
    EXPECT_TRUE(shader.SaveBinary(stream));
    return Bytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

NiRefPtr<NSBShader> Load(const Bytes& bytes)
{
    NiMemoryStream stream(bytes.data(), bytes.size());
    NiRefPtr<NSBShader> shader = new NSBShader;
    // On failure the half-filled shader is released with the local pointer, and the caller sees
    // null instead of a partial description.
    return shader->LoadBinary(stream) ? shader : nullptr;
}
} // namespace nsbtest
