#pragma once
// State of one parse of a shader text file: the scanner, the shaders built so far, the
// objects the grammar's actions are inside of, and the file's counted errors. Every parse
// has its own context, so parses share nothing.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/main/NiRefPtr.h"

class NSBShader;
class NSBAttributeList;
class NSBPackingDef;
class NSBImplementationDesc;
class NSBPassDesc;
class NSBStageDesc;
class NSBRequirementSet;
class NSBStateGroup;
class NSBConstantMap;
class NSBUserDefinedDataBlock;
union NSFSTYPE;

class NSFParseContext
{
public:
    // Float lists keep at most this many values; later ones are dropped.
    static constexpr std::size_t kMaxFloats = 63;
    static constexpr std::uint32_t kNoState = 0x7FFFFFFFu;
    static constexpr std::uint32_t kNoRegister = 0xFFFFFFFFu;

    explicit NSFParseContext(const char* fileName = nullptr);
    ~NSFParseContext();
    NSFParseContext(const NSFParseContext&) = delete;
    NSFParseContext& operator=(const NSFParseContext&) = delete;

    // Scans and parses the text (which ends at its first 0xFF byte); the number of
    // counted errors (0 on success).
    int Parse(const char* text, std::size_t length);
    // The tokens of the text with their values ("N_INT 12", "PATH a/b", "PASS").
    std::vector<std::string> ScanTokens(const char* text, std::size_t length);
    static const char* TokenName(int token);

    const std::string& GetFileName() const { return m_kFileName; }
    int GetLine() const { return m_iLine; }
    int GetErrorCount() const { return m_iErrors; }
    // The counted errors' messages, in order.
    const std::vector<std::string>& GetErrors() const { return m_kErrors; }
    std::size_t GetShaderCount() const { return m_kShaders.size(); }
    NSBShader* GetShader(std::size_t index) const;

    // Counts one error of this file and reports it with the current token and line.
    void Error(const char* message);
    void SyntaxError(const char* message);
    // A semantic problem: reported, not counted.
    void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Scanner support.
    int Lex(NSFSTYPE* value);
    void NextLine() { ++m_iLine; }
    const char* KeepText(const char* text, std::size_t length);
    void CountLines(const char* text, std::size_t length);
    // A block comment without end: one counted error, and the input ends there.
    void EndlessComment();
    static std::int32_t ParseInt(const char* text);
    static float ParseFloat(const char* text);
    static std::uint32_t ParseHexValue(const char* text);
    static std::uint32_t ParseVersion(const char* text);
    // The keyword token of a word (any case), -1 for an identifier.
    static int FindKeyword(const char* text, std::size_t length);
    // "DX8" 1, "DX9" 2, "XBOX" 4 in any case; 0 otherwise.
    std::uint32_t PlatformFromName(const char* name);

    const char* JoinText(const char* first, const char* second);

    // Shader, attribute tables and float lists.
    void BeginShader(const char* name);
    void SetShaderDescription(const char* text);
    void EndShader();
    void BeginAttributeTable(bool global);
    void EndAttributeTable();
    void PushFloat(float value);
    std::size_t GetFloatCount() const { return m_kFloats.size(); }
    void ClearFloats() { m_kFloats.clear(); }
    void ClearRange() { m_bRange = false; }
    void SetFloatRange(float low, float high);
    // The last 2n floats become the range's minimum and maximum tuples.
    void TakeRange(std::size_t count);
    void AddBoolAttribute(const char* name, bool artist, bool value);
    void AddUintAttribute(const char* name, bool artist, std::int32_t value);
    void AddFloatAttribute(const char* name, bool artist, float value);
    void AddPointAttribute(const char* name, bool artist, std::size_t count);
    void AddMatrixAttribute(const char* name, bool artist, std::size_t count);
    void AddColorAttribute(const char* name, bool artist);
    void AddTextureAttribute(const char* name, bool artist, std::int32_t slot, const char* file);

    // Packing definitions.
    void BeginPackingDef(const char* name);
    void EndPackingDef();
    void SetStream(std::int32_t stream) { m_uiStream = static_cast<std::uint32_t>(stream); }
    void SetFixedFunction(bool on);
    void AddPackingEntry(std::uint32_t input, std::int32_t reg, std::uint32_t type, std::uint32_t tesselator,
                         std::uint32_t usage, std::int32_t usageIndex);
    void UsePackingDef(const char* name);

    // Implementations, passes and requirements.
    void BeginImplementation(const char* name);
    void SetImplementationDescription(const char* text);
    void SetClassName(const char* name);
    void EndImplementation();
    void BeginPass(const char* name);
    void EndPass();
    void BeginRequirements();
    void EndRequirements();
    void SetVertexShaderVersion(std::uint32_t version);
    void SetPixelShaderVersion(std::uint32_t version);
    void SetUserVersion(std::uint32_t version);
    void SetPlatforms(std::uint32_t platforms);
    void SetBonesPerPartition(std::int32_t bones);
    void SetBinormalTangentMethod(std::uint32_t method);
    void SetRequirementFlag(const char* name, bool on);

    // Render states; the entry is recorded once it is complete.
    void BeginRenderStates();
    void EndStateGroup() { m_pkStateGroup = nullptr; }
    void RenderStateAttribute(const char* state, const char* attribute);
    void RenderStateNamedValue(const char* state, const char* value);
    void RenderStateValue(const char* state, std::uint32_t value);
    void RenderStateFloat(const char* state, float value);
    void CompleteState(bool save);

    // Constant maps.
    void BeginConstantMap(bool pixel);
    void EndConstantMap() { m_pkConstantMap = nullptr; }
    void BeginConstantMapPlatformBlock();
    void SetPlatformMask(std::uint32_t mask) { m_uiPlatformMask = mask; }
    void EndConstantMapPlatformBlock() { m_bInPlatformBlock = false; }
    void AddBoneEntry(std::uint32_t kind, const char* variable, std::int32_t reg, std::int32_t number,
                      std::int32_t bones);
    void AddDefinedEntry(const char* name, const char* variable, std::int32_t reg, std::int32_t extra);
    void AddAttributeEntry(const char* name, std::int32_t reg, std::int32_t count, std::int32_t extra);
    void AddConstantEntry(const char* name, std::int32_t reg, std::int32_t count);
    void AddGlobalEntry(const char* name, std::int32_t reg, std::int32_t count);
    bool AddGlobalAttributeToConstantMap(const char* name, std::uint32_t reg, std::uint32_t count);
    bool AddOperatorEntry(const char* name, std::int32_t reg, std::int32_t count, const char* operandA,
                          std::uint32_t op, const char* operandB, bool inverse, bool transpose);
    bool SetupOperatorEntry(const char* name, std::uint32_t reg, std::uint32_t count, const char* operandA,
                            std::uint32_t op, const char* operandB, bool inverse, bool transpose);
    static std::uint32_t OperatorResultType(std::uint32_t op, std::uint32_t typeA, std::uint32_t typeB);

    // Programs.
    void SetProgramFile(bool pixel, const char* file, const char* entryPoint, const char* target);
    void BeginProgramBlock(bool pixel);
    void EndProgramBlock(bool pixel);
    void SetPlatformProgram(bool pixel, const char* file);
    void SetEntryPoint(bool pixel, const char* entryPoint);
    void SetShaderTarget(bool pixel, const char* target);
    void SetSoftwareVertexProcessing(bool on);

    // Texture stages and samplers.
    void BeginStage(std::int32_t index, const char* name, bool sampler);
    void EndStage(bool sampler);
    void SetStageMap(std::uint32_t map);
    void SetStageDecal(std::int32_t index);
    void SetStageAttributeMap(const char* attribute);
    void SetStageUsesMapIndex();
    void StageState(std::uint32_t state, std::uint32_t value);
    void StageFloat(std::uint32_t state, float value);
    void StageAttribute(std::uint32_t state, const char* attribute);
    void CompleteStageState(bool save);
    void SetGlobalTransform(std::uint32_t option, const char* name);
    void SetConstantTransform(std::uint32_t option);
    void SamplerState(std::uint32_t state, std::uint32_t value);
    void SamplerAttribute(std::uint32_t state, const char* attribute);
    void SamplerColorSign(const char* word);
    void CompleteSamplerState(bool save);

    // User-defined data.
    void BeginUserData(const char* name);
    void EndUserData() { m_pkUserBlock = nullptr; }
    void AddUserInt(const char* name, std::int32_t value);
    void AddUserBool(const char* name, bool value);
    void AddUserFloats(const char* name);
    void AddUserText(const char* name, const char* text);

private:
    bool StartScanner(const char* text, std::size_t& length);
    void StopScanner();
    void SetPending(std::uint32_t state, std::uint32_t value);
    void AddMapEntry(const char* key, std::uint32_t flags, std::uint32_t extra, std::uint32_t reg,
                     std::uint32_t count, const char* variable, std::uint32_t size, std::uint32_t stride,
                     const void* data, bool* result = nullptr);
    NSBRequirementSet* ImplementationRequirements();
    void ResetCurrent();

    std::string m_kFileName;
    int m_iLine = 1;
    int m_iErrors = 0;
    std::vector<std::string> m_kErrors;
    void* m_pvScanner = nullptr;
    bool m_bScannerDone = false;
    std::string_view m_kToken;
    std::deque<std::string> m_kTexts;
    // The text the latest run of joined literals grows in.
    std::string* m_pkJoined = nullptr;
    std::vector<NiRefPtr<NSBShader>> m_kShaders;

    NSBShader* m_pkShader = nullptr;
    NSBAttributeList* m_pkAttributes = nullptr;
    bool m_bGlobalTable = false;
    NSBPackingDef* m_pkPackingDef = nullptr;
    NSBImplementationDesc* m_pkImplementation = nullptr;
    NSBPassDesc* m_pkPass = nullptr;
    NSBStageDesc* m_pkStage = nullptr;
    NSBRequirementSet* m_pkRequirements = nullptr;
    NSBStateGroup* m_pkStateGroup = nullptr;
    NSBConstantMap* m_pkConstantMap = nullptr;
    bool m_bPixelMap = false;
    NSBUserDefinedDataBlock* m_pkUserBlock = nullptr;

    std::uint32_t m_uiImplementationIndex = 0;
    std::uint32_t m_uiPassIndex = 0;
    std::uint32_t m_uiStream = 0;

    std::vector<float> m_kFloats;
    bool m_bRange = false;
    float m_afLow[16] = {};
    float m_afHigh[16] = {};

    bool m_bPending = false;
    std::uint32_t m_uiPendingState = kNoState;
    std::uint32_t m_uiPendingValue = 0;
    // Set while the pending render state is bound to this attribute.
    std::string m_kPendingAttribute;

    bool m_bInPlatformBlock = false;
    std::uint32_t m_uiPlatformMask = 0;
};
