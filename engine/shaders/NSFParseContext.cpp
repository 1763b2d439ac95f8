/*
 * Receives the actions of a parser for shader description text and builds NSBShader objects from
 * them. Begin and End calls move a set of current-object pointers, and the calls between them act
 * on whatever is current. Numbers collect in m_kFloats until an Add or Set call uses them, and a
 * render, stage or sampler state waits as a pending state and value until its Complete call stores
 * it with the save flag. Error counts and keeps a message, while Report only passes one to the
 * registry.
 */
#include "engine/shaders/NSFParseContext.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NSBAttributeDesc.h"
#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBImplementationDesc.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBPassDesc.h"
#include "engine/shaders/NSBRequirementSet.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBStageDesc.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBUserDefinedDataBlock.h"
#include "engine/shaders/NSBUserDefinedDataSet.h"
#include "engine/shaders/NSFStateNames.h"
#include "engine/shaders/NiD3DStateList.h"
#include "engine/shaders/NiD3DVertexConstantMap.h"

namespace
{
// An entry's flags hold its kind in the top four bits and a type code in the low byte. 0x30000003
// is an attribute entry of type 3, TYPE_UINT.
constexpr std::uint32_t kKindConstant = 0x10000000u;
constexpr std::uint32_t kKindDefined = 0x20000000u;
constexpr std::uint32_t kKindAttribute = 0x30000000u;
constexpr std::uint32_t kKindGlobal = 0x40000000u;
constexpr std::uint32_t kKindOperator = 0x50000000u;
constexpr std::uint32_t kKindMask = 0xF0000000u;

// Attribute type codes.
constexpr std::uint32_t TYPE_UNDEFINED = 0;
constexpr std::uint32_t TYPE_BOOL = 1;
constexpr std::uint32_t TYPE_STRING = 2;
constexpr std::uint32_t TYPE_UINT = 3;
constexpr std::uint32_t TYPE_FLOAT = 4;
constexpr std::uint32_t TYPE_POINT2 = 5;
constexpr std::uint32_t TYPE_POINT3 = 6;
constexpr std::uint32_t TYPE_POINT4 = 7;
constexpr std::uint32_t TYPE_MATRIX3 = 8;
constexpr std::uint32_t TYPE_MATRIX4 = 9;
constexpr std::uint32_t TYPE_COLOR = 10;
constexpr std::uint32_t TYPE_TEXTURE = 11;
constexpr std::uint32_t TYPE_FLOAT8 = 12;
constexpr std::uint32_t TYPE_FLOAT12 = 13;

// Clears bits 20 to 27, which hold the map kind and the marks set by SetStageDecal and
// SetStageAttributeMap, and keeps all other bits.
constexpr std::uint32_t kMapFieldMask = 0xF00FFFFFu;

std::string Format(const char* format, va_list args)
{
    // The first vsnprintf only measures and uses up its argument list, so it works on a copy and
    // leaves args fresh for the second pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // vsnprintf returns a negative length on a format error; that gives an empty text, just as a
    // length of zero does.
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0u, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

// Negative numbers wrap modulo 2^32, so -1 becomes 0xFFFFFFFF.
std::uint32_t Unsigned(std::int32_t value) { return static_cast<std::uint32_t>(value); }
} // namespace

NSFParseContext::NSFParseContext(const char* fileName) : m_kFileName(fileName ? fileName : "") {}

NSFParseContext::~NSFParseContext() = default;

NSBShader* NSFParseContext::GetShader(std::size_t index) const
{
    return index < m_kShaders.size() ? m_kShaders[index].Get() : nullptr;
}

void NSFParseContext::Error(const char* message)
{
    // The count and the kept message outlast the parse, so a caller can tell afterwards that it
    // failed and why.
    ++m_iErrors;
    m_kErrors.emplace_back(message);
    const std::string token(m_kToken);
    std::printf("* ERROR: Invalid identifier '%s' at line %d (%s)\n", token.c_str(), m_iLine, message);
    NiShaderRegistry::ReportError(1, false, "* ERROR: %s\nInvalid identifier '%s' at line %d (%s)\n",
                                  m_kFileName.empty() ? "*** Unknown File ***" : m_kFileName.c_str(),
                                  token.c_str(), m_iLine, message);
}

void NSFParseContext::SyntaxError(const char* message)
{
    // The generator's own words for a full stack.
    if (std::strcmp(message, "memory exhausted") == 0)
        message = "parser stack overflow";
    Error(message);
}

void NSFParseContext::Report(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    // The finished text is passed through "%s", so a percent sign in a name from the shader file
    // is not taken for a format code.
    NiShaderRegistry::ReportError(1, true, "%s", text.c_str());
}

void NSFParseContext::EndlessComment()
{
    std::fputs("err: EOF in comment!\n", stdout);
    Error("EOF in comment!");
}

void NSFParseContext::CountLines(const char* text, std::size_t length)
{
    // Only the newline character counts, so a CR LF pair is one line and a lone CR is none.
    for (std::size_t i = 0; i < length; ++i)
        m_iLine += text[i] == '\n' ? 1 : 0;
}

// The returned pointers are held across later additions, so m_kTexts must be a container that does
// not move its elements as it grows. A short string keeps its characters inside the object, and
// moving it would leave the pointer dangling.
const char* NSFParseContext::KeepText(const char* text, std::size_t length)
{
    return m_kTexts.emplace_back(text, length).c_str();
}

// The address of first tells whether it is the text now being grown; any other pointer starts a
// new text. For "a", "b", "c" the first call copies "a" and appends "b", and the second gets the
// joined pointer back and only appends "c".
const char* NSFParseContext::JoinText(const char* first, const char* second)
{
    // A run of literals grows one text in place: a copy per literal would make a long run
    // quadratic in time and memory.
    if (!m_pkJoined || m_pkJoined->c_str() != first)
        m_pkJoined = &m_kTexts.emplace_back(first);
    // Appending may move the characters, so the caller must go on with the returned pointer and
    // drop the earlier one.
    m_pkJoined->append(second);
    // The literal's own copy is done with once it is joined.
    if (&m_kTexts.back() != m_pkJoined && m_kTexts.back().c_str() == second)
        m_kTexts.pop_back();
    return m_pkJoined->c_str();
}

// 4294967295 comes back as -1, which Unsigned turns into 0xFFFFFFFF again.
std::int32_t NSFParseContext::ParseInt(const char* text)
{
    // Wraps like a 32-bit conversion of the whole text.
    return static_cast<std::int32_t>(std::strtoll(text, nullptr, 10));
}

// strtof stops at the first character that cannot belong to the number, so the suffix in 1.5f is
// ignored.
float NSFParseContext::ParseFloat(const char* text) { return std::strtof(text, nullptr); }

// Reads from the last character to the first and stops at the x of a prefix. For 0x1F, F adds 15 *
// 1 and 1 adds 1 * 16, giving 31; 1_0 gives 16. Other characters are not refused, so the text must
// hold only hex digits, separators and the prefix. Null and empty text give 0.
std::uint32_t NSFParseContext::ParseHexValue(const char* text)
{
    if (!text || !*text)
        return 0;
    std::uint32_t value = 0;
    std::uint32_t place = 1;
    for (const char* p = text + std::strlen(text); p-- != text;)
    {
        const char c = *p;
        if (c == 'x' || c == 'X')
            break;
        // A separator between digits, with no place of its own.
        if (c == '_')
            continue;
        std::uint32_t digit;
        if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            digit = static_cast<std::uint32_t>(c - '0');
        value += digit * place;
        // After eight digits the place value wraps to 0, so digits further left add nothing.
        place *= 16;
    }
    return value;
}

// Skips one leading character, reads the major number, skips one separator and reads the minor
// number; the text must have all four parts. Version 2.0 gives (2 | 0xFFFFFE00) << 8, which is
// 0xFFFE0200, the Direct3D form of a vertex shader version. The minor number must stay below 256
// or it runs into the major one.
std::uint32_t NSFParseContext::ParseVersion(const char* text)
{
    char* end = nullptr;
    const std::uint32_t major = static_cast<std::uint32_t>(std::strtoul(text + 1, &end, 10));
    const std::uint32_t minor = static_cast<std::uint32_t>(std::strtoul(end + 1, nullptr, 10));
    return ((major | 0xFFFFFE00u) << 8) | minor;
}

// The results are single bits, so several platforms can be combined with or; SetPlatformProgram
// tests the same three. Case does not matter, and an unknown name gives 0.
std::uint32_t NSFParseContext::PlatformFromName(const char* name)
{
    static const struct
    {
        const char* name;
        std::uint32_t bit;
    } kPlatforms[] = {{"DX8", 1}, {"DX9", 2}, {"XBOX", 4}};
    for (const auto& platform : kPlatforms)
        if (strcasecmp(name, platform.name) == 0)
            return platform.bit;
    return 0;
}

// Drops whatever an earlier shader left current, for instance when a syntax error kept its End
// calls from running. Otherwise statements of the next shader could land in the previous shader's
// objects.
void NSFParseContext::ResetCurrent()
{
    m_pkShader = nullptr;
    m_pkAttributes = nullptr;
    m_bGlobalTable = false;
    m_pkPackingDef = nullptr;
    m_pkImplementation = nullptr;
    m_pkPass = nullptr;
    m_pkStage = nullptr;
    m_pkRequirements = nullptr;
    m_pkStateGroup = nullptr;
    m_pkConstantMap = nullptr;
    m_pkUserBlock = nullptr;
    m_uiStream = 0;
    m_uiImplementationIndex = 0;
    m_uiPassIndex = 0;
}

void NSFParseContext::BeginShader(const char* name)
{
    ResetCurrent();
    NiRefPtr<NSBShader> shader = new NSBShader;
    shader->SetName(name);
    // The shader joins the list before its body is parsed, so GetShader also returns one whose
    // body turned out to have errors.
    m_kShaders.push_back(shader);
    m_pkShader = shader;
}

void NSFParseContext::SetShaderDescription(const char* text)
{
    if (m_pkShader)
        m_pkShader->SetDescription(text);
}

// Only the current pointer is dropped; the shader itself stays in m_kShaders.
void NSFParseContext::EndShader() { m_pkShader = nullptr; }

void NSFParseContext::BeginAttributeTable(bool global)
{
    // The flag is kept apart from the pointer because the Add methods ignore a range while the
    // table is global.
    m_bGlobalTable = global;
    m_pkAttributes = nullptr;
    if (m_pkShader)
        m_pkAttributes = global ? &m_pkShader->GetGlobalAttributeList() : &m_pkShader->GetAttributeList();
}

void NSFParseContext::EndAttributeTable() { m_pkAttributes = nullptr; }

void NSFParseContext::PushFloat(float value)
{
    // Numbers beyond kMaxFloats are dropped without a report, which bounds the list for any input.
    if (m_kFloats.size() < kMaxFloats)
        m_kFloats.push_back(value);
}

void NSFParseContext::SetFloatRange(float low, float high)
{
    m_afLow[0] = low;
    m_afHigh[0] = high;
    m_bRange = true;
}

// Takes the last 2 * count numbers off the list as a range, lows first and then highs. With count
// 2 and the numbers 1 2 0 0 9 9, the lows become 0 0, the highs 9 9, and 1 2 stay as the value.
// With too few numbers nothing changes and no range is set.
void NSFParseContext::TakeRange(std::size_t count)
{
    if (m_kFloats.size() < 2 * count)
        return;
    const std::size_t first = m_kFloats.size() - 2 * count;
    for (std::size_t i = 0; i < count; ++i)
    {
        m_afLow[i] = m_kFloats[first + i];
        m_afHigh[i] = m_kFloats[first + count + i];
    }
    // The bounds have to leave the list, because AddColorAttribute judges by its length whether
    // there is an alpha value.
    m_kFloats.resize(first);
    m_bRange = true;
}

namespace
{
// These failures go through Report and so do not raise the error count.
void ReportAddFailure(NSFParseContext& ctx, const char* operation, const char* name)
{
    ctx.Report("* PARSE ERROR: %s\n    %s at line %d\n    Desc name = %s\n", ctx.GetFileName().c_str(), operation,
               ctx.GetLine(), name);
}
} // namespace

// The attribute list takes the opposite sense of artist, hence the negation here and in the other
// Add methods.
void NSFParseContext::AddBoolAttribute(const char* name, bool artist, bool value)
{
    if (m_pkAttributes && !m_pkAttributes->AddAttribDesc_Bool(name, !artist, value))
        ReportAddFailure(*this, "AddAttribDesc_Bool", name);
}

void NSFParseContext::AddUintAttribute(const char* name, bool artist, std::int32_t value)
{
    // A range given in a global table is ignored; both bounds are then 0, the same as with no
    // range.
    const bool ranged = m_bRange && !m_bGlobalTable;
    // The bound goes through a signed 64-bit integer because converting a negative float straight
    // to unsigned is undefined. A low of -1 becomes 0xFFFFFFFF.
    const std::uint32_t low = ranged ? static_cast<std::uint32_t>(static_cast<std::int64_t>(m_afLow[0])) : 0u;
    const std::uint32_t high = ranged ? static_cast<std::uint32_t>(static_cast<std::int64_t>(m_afHigh[0])) : 0u;
    if (m_pkAttributes && !m_pkAttributes->AddAttribDesc_UnsignedInt(name, !artist, Unsigned(value), low, high))
        ReportAddFailure(*this, "AddAttribDesc_UnsignedInt", name);
    // This runs even when no table is open, so numbers meant for this attribute do not reach the
    // next one.
    ClearFloats();
}

void NSFParseContext::AddFloatAttribute(const char* name, bool artist, float value)
{
    const bool ranged = m_bRange && !m_bGlobalTable;
    if (m_pkAttributes && !m_pkAttributes->AddAttribDesc_Float(name, !artist, value, ranged ? m_afLow[0] : 0.0f,
                                                               ranged ? m_afHigh[0] : 0.0f))
        ReportAddFailure(*this, "AddAttribDesc_Float", name);
    ClearFloats();
}

// Components without a collected number stay 0 and surplus numbers are ignored: count 3 with 1 and
// 2 collected gives (1, 2, 0). A count other than 2 or 3 is treated as 4.
void NSFParseContext::AddPointAttribute(const char* name, bool artist, std::size_t count)
{
    static const float kZero[4] = {};
    const bool ranged = m_bRange && !m_bGlobalTable;
    const float* low = ranged ? m_afLow : kZero;
    const float* high = ranged ? m_afHigh : kZero;
    float values[4] = {};
    for (std::size_t i = 0; i < count && i < m_kFloats.size(); ++i)
        values[i] = m_kFloats[i];
    // Starts as true so that a missing attribute table is not reported as a failed add.
    bool added = true;
    const char* operation = "AddAttribDesc_Point2";
    if (m_pkAttributes)
    {
        if (count == 2)
            added = m_pkAttributes->AddAttribDesc_Point2(name, !artist, values, low, high);
        else if (count == 3)
        {
            operation = "AddAttribDesc_Point3";
            added = m_pkAttributes->AddAttribDesc_Point3(name, !artist, values, low, high);
        }
        else
        {
            operation = "AddAttribDesc_Point4";
            added = m_pkAttributes->AddAttribDesc_Point4(name, !artist, values, low, high);
        }
    }
    if (!added)
        ReportAddFailure(*this, operation, name);
    ClearFloats();
}

// The count must be 9 or 16: 9 picks the 3x3 form, and anything else goes to the 4x4 form, whose
// 16 values fill the local array. Missing numbers stay 0.
void NSFParseContext::AddMatrixAttribute(const char* name, bool artist, std::size_t count)
{
    float values[16] = {};
    for (std::size_t i = 0; i < count && i < m_kFloats.size(); ++i)
        values[i] = m_kFloats[i];
    if (m_pkAttributes)
    {
        const bool added = count == 9 ? m_pkAttributes->AddAttribDesc_Matrix3(name, !artist, values)
                                      : m_pkAttributes->AddAttribDesc_Matrix4(name, !artist, values);
        if (!added)
            ReportAddFailure(*this, count == 9 ? "AddAttribDesc_Matrix3" : "AddAttribDesc_Matrix4", name);
    }
    ClearFloats();
}

void NSFParseContext::AddColorAttribute(const char* name, bool artist)
{
    const bool ranged = m_bRange && !m_bGlobalTable;
    float values[4] = {};
    for (std::size_t i = 0; i < 4 && i < m_kFloats.size(); ++i)
        values[i] = m_kFloats[i];
    // The length of the list alone decides between the two colour forms, so TakeRange must already
    // have removed any bounds. Three colour values with six bounds still on the list would count
    // as having alpha.
    const bool alpha = m_kFloats.size() >= 4;
    if (m_pkAttributes)
    {
        // Without a range the colour forms get null bounds, where the point forms get arrays of
        // zeros.
        const float* low = ranged ? m_afLow : nullptr;
        const float* high = ranged ? m_afHigh : nullptr;
        const bool added = alpha ? m_pkAttributes->AddAttribDesc_ColorA(name, !artist, values, low, high)
                                 : m_pkAttributes->AddAttribDesc_Color(name, !artist, values, low, high);
        if (!added)
            ReportAddFailure(*this, alpha ? "AddAttribDesc_ColorA" : "AddAttribDesc_Color", name);
    }
    ClearFloats();
}

void NSFParseContext::AddTextureAttribute(const char* name, bool artist, std::int32_t slot, const char* file)
{
    if (m_pkAttributes && !m_pkAttributes->AddAttribDesc_Texture(name, !artist, Unsigned(slot), file ? file : ""))
        ReportAddFailure(*this, "AddAttribDesc_Texture", name);
}

// Each definition starts out as not fixed function, so SetFixedFunction has an effect only when
// called after this.
void NSFParseContext::BeginPackingDef(const char* name)
{
    m_pkPackingDef = m_pkShader ? m_pkShader->GetPackingDef(name, true) : nullptr;
    if (m_pkPackingDef)
        m_pkPackingDef->SetFixedFunction(false);
}

void NSFParseContext::EndPackingDef() { m_pkPackingDef = nullptr; }

void NSFParseContext::SetFixedFunction(bool on)
{
    if (m_pkPackingDef)
        m_pkPackingDef->SetFixedFunction(on);
}

// The stream number is taken from m_uiStream and not from an argument, so it must be set before
// the entries that belong to it.
void NSFParseContext::AddPackingEntry(std::uint32_t input, std::int32_t reg, std::uint32_t type,
                                      std::uint32_t tesselator, std::uint32_t usage, std::int32_t usageIndex)
{
    if (m_pkPackingDef &&
        !m_pkPackingDef->AddPackingEntry(m_uiStream, Unsigned(reg), input, type, tesselator, usage, Unsigned(usageIndex)))
        Report("* PARSE ERROR: %s\n    PackingDefinition failed AddPackingEntry\n    at line %d\n",
               m_kFileName.c_str(), m_iLine);
}

// The definition has to come earlier in the shader than the implementation that uses it. An
// unknown name is reported and the implementation keeps the setting it had.
void NSFParseContext::UsePackingDef(const char* name)
{
    if (!m_pkShader || !m_pkShader->GetPackingDef(name, false))
    {
        Report("* PARSE ERROR: %s\n    PackingDefinition %s\n    at line %d\n    NOT FOUND!\n", m_kFileName.c_str(),
               name, m_iLine);
        return;
    }
    if (m_pkImplementation)
        m_pkImplementation->SetPackingDef(name);
}

void NSFParseContext::BeginImplementation(const char* name)
{
    // The counter is offered as the index and moves on only if the returned implementation carries
    // it. One that comes back with a different index therefore uses up no number.
    m_pkImplementation = m_pkShader ? m_pkShader->GetImplementation(name, true, m_uiImplementationIndex) : nullptr;
    if (m_pkImplementation && m_pkImplementation->GetIndex() == m_uiImplementationIndex)
        ++m_uiImplementationIndex;
    // Passes are numbered within their implementation, so the count starts again here.
    m_uiPassIndex = 0;
}

void NSFParseContext::SetImplementationDescription(const char* text)
{
    if (m_pkImplementation)
        m_pkImplementation->SetDescription(text);
}

void NSFParseContext::SetClassName(const char* name)
{
    if (m_pkImplementation)
        m_pkImplementation->SetClassName(name);
}

void NSFParseContext::EndImplementation() { m_pkImplementation = nullptr; }

void NSFParseContext::BeginPass(const char* name)
{
    // A pass is identified by its position; the name is optional and plays no part in finding it.
    m_pkPass = m_pkImplementation ? m_pkImplementation->GetPass(m_uiPassIndex, true) : nullptr;
    if (m_pkPass && name && *name)
        m_pkPass->SetName(name);
}

void NSFParseContext::EndPass()
{
    m_pkPass = nullptr;
    // The index moves on at the end and not in BeginPass, so it names the current pass for as long
    // as that pass is open.
    ++m_uiPassIndex;
}

// Also used by AddBoneEntry, which writes to the same set while no requirements block is open.
NSBRequirementSet* NSFParseContext::ImplementationRequirements()
{
    return m_pkImplementation ? m_pkImplementation->GetRequirements() : nullptr;
}

void NSFParseContext::BeginRequirements() { m_pkRequirements = ImplementationRequirements(); }

void NSFParseContext::EndRequirements()
{
    // The shader's ranges are widened only here, once the setters of the block have run. Doing it
    // in BeginRequirements would add the values from before the block.
    if (m_pkRequirements && m_pkShader)
    {
        NiShaderRequirementInfo& ranges = m_pkShader->GetRanges();
        ranges.AddPixelShaderVersion(m_pkRequirements->GetPSVersion());
        ranges.AddVertexShaderVersion(m_pkRequirements->GetVSVersion());
        ranges.AddUserVersion(m_pkRequirements->GetUserVersion());
        ranges.AddPlatforms(m_pkRequirements->GetPlatformFlags());
    }
    m_pkRequirements = nullptr;
}

void NSFParseContext::SetVertexShaderVersion(std::uint32_t version)
{
    if (m_pkRequirements)
        m_pkRequirements->SetVSVersion(version);
}

// ParseVersion builds the vertex shader form, so the upper half is replaced and only the major and
// minor bytes are kept: 0xFFFE0200 becomes 0xFFFF0200.
void NSFParseContext::SetPixelShaderVersion(std::uint32_t version)
{
    if (m_pkRequirements)
        m_pkRequirements->SetPSVersion(0xFFFF0000u | (((version >> 8) & 0xFFu) << 8) | (version & 0xFFu));
}

void NSFParseContext::SetUserVersion(std::uint32_t version)
{
    if (m_pkRequirements)
        m_pkRequirements->SetUserVersion(version);
}

void NSFParseContext::SetPlatforms(std::uint32_t platforms)
{
    if (m_pkRequirements)
        m_pkRequirements->SetPlatformFlags(platforms);
}

void NSFParseContext::SetBonesPerPartition(std::int32_t bones)
{
    if (m_pkRequirements)
        m_pkRequirements->SetBonesPerPartition(Unsigned(bones));
}

void NSFParseContext::SetBinormalTangentMethod(std::uint32_t method)
{
    if (m_pkRequirements)
        m_pkRequirements->SetBinormalTangentMethod(method);
}

// Names compare without case, and a name that is none of the four changes nothing.
void NSFParseContext::SetRequirementFlag(const char* name, bool on)
{
    if (!m_pkRequirements)
        return;
    if (strcasecmp(name, "USESNIRENDERSTATE") == 0)
        m_pkRequirements->SetUsesNiRenderState(on);
    else if (strcasecmp(name, "USESNILIGHTSTATE") == 0)
        m_pkRequirements->SetUsesNiLightState(on);
    else if (strcasecmp(name, "SOFTWAREVPREQUIRED") == 0)
        m_pkRequirements->SetSoftwareVPRequired(on);
    else if (strcasecmp(name, "SOFTWAREVPFALLBACK") == 0)
        m_pkRequirements->SetSoftwareVPFallback(on);
}

void NSFParseContext::BeginRenderStates()
{
    // The pass is tested first because the implementation stays current while one of its passes is
    // open. BeginConstantMap and BeginUserData choose in the same order. With neither open the
    // group stays null and CompleteState drops the states.
    m_pkStateGroup = nullptr;
    if (m_pkPass)
        m_pkStateGroup = m_pkPass->GetRenderStateGroup();
    else if (m_pkImplementation)
        m_pkStateGroup = m_pkImplementation->GetRenderStateGroup();
}

// Replaces any state not yet completed and makes the new one a plain value. Render, stage and
// sampler states share this one place, so each must be completed before the next is begun.
void NSFParseContext::SetPending(std::uint32_t state, std::uint32_t value)
{
    m_bPending = true;
    m_kPendingAttribute.clear();
    m_uiPendingState = state;
    m_uiPendingValue = value;
}

namespace
{
std::uint32_t ResolveState(NSFParseContext& ctx, const char* name)
{
    const std::uint32_t state = NSFRenderStateFromName(name);
    if (state == NSFParseContext::kNoState)
        ctx.Report("* PARSE ERROR: %s\n    InvalidRenderState (%s)\n    at line %d\n", ctx.GetFileName().c_str(),
                   name, ctx.GetLine());
    return state;
}
} // namespace

void NSFParseContext::RenderStateAttribute(const char* state, const char* attribute)
{
    const std::uint32_t index = ResolveState(*this, state);
    // With an unknown state name nothing is left pending, so the CompleteState that follows stores
    // nothing.
    m_bPending = false;
    if (index == kNoState || !attribute)
        return;
    // The attribute's own value, where it has one, serves until the constant is set.
    std::uint32_t fallback = 0;
    if (m_pkShader)
    {
        // The shader's own attributes are searched before the global ones, so a local attribute
        // hides a global one of the same name.
        const NSBAttributeDesc* desc = m_pkShader->GetAttributeList().FindAttribute(attribute);
        if (!desc)
            desc = m_pkShader->GetGlobalAttributeList().FindAttribute(attribute);
        bool flag = false;
        float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        // An unsigned value serves as it is, a bool becomes 1 or 0, and a four-part point or a
        // colour is packed into one word by ColourWord.
        if (desc && !desc->GetUnsignedIntValue(fallback))
        {
            if (desc->GetBoolValue(flag))
                fallback = flag ? 1u : 0u;
            else if (desc->GetPoint4Value(colour) || desc->GetColorValue(colour))
                fallback = NiD3DStateList::ColourWord(colour);
        }
    }
    // The order matters: SetPending clears the attribute name, so the name has to be set after it.
    SetPending(index, fallback);
    m_kPendingAttribute = attribute;
}

void NSFParseContext::RenderStateNamedValue(const char* state, const char* value)
{
    const std::uint32_t index = ResolveState(*this, state);
    std::uint32_t number = 0;
    if (!NSFRenderStateValueFromName(index, value, number))
        Report("* PARSE ERROR: %s\n    Invalid RenderStateValue (%s)\n    at line %d\n", m_kFileName.c_str(), value,
               m_iLine);
    SetPending(index, number);
}

void NSFParseContext::RenderStateValue(const char* state, std::uint32_t value)
{
    SetPending(ResolveState(*this, state), value);
}

void NSFParseContext::RenderStateFloat(const char* state, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    SetPending(ResolveState(*this, state), bits);
}

void NSFParseContext::CompleteState(bool save)
{
    if (m_bPending && m_pkStateGroup)
    {
        // An empty attribute name marks a plain value; SetPending and RenderStateAttribute keep to
        // that rule.
        if (m_kPendingAttribute.empty())
            m_pkStateGroup->SetState(m_uiPendingState, m_uiPendingValue, save);
        else
            m_pkStateGroup->SetAttributeState(m_uiPendingState, m_kPendingAttribute.c_str(), m_uiPendingValue, save);
    }
    // Cleared even when no group was open, so that the state cannot slip into a group opened
    // later.
    m_bPending = false;
    m_kPendingAttribute.clear();
}

void NSFParseContext::BeginConstantMap(bool pixel)
{
    // Remembered for SetupOperatorEntry, which types predefined operands differently in pixel and
    // vertex maps.
    m_bPixelMap = pixel;
    m_pkConstantMap = nullptr;
    if (m_pkPass)
        m_pkConstantMap = pixel ? m_pkPass->GetPixelConstantMap() : m_pkPass->GetVertexConstantMap();
    else if (m_pkImplementation)
        m_pkConstantMap = pixel ? m_pkImplementation->GetPixelConstantMap()
                                : m_pkImplementation->GetVertexConstantMap();
}

// While the flag is set, AddMapEntry files entries under the platforms in m_uiPlatformMask. Blocks
// do not nest; an inner one is an error and the flag stays set.
void NSFParseContext::BeginConstantMapPlatformBlock()
{
    if (m_bInPlatformBlock)
        Error("Syntax Error: Embedded ConstantMap Platform-block");
    m_bInPlatformBlock = true;
}

void NSFParseContext::AddMapEntry(const char* key, std::uint32_t flags, std::uint32_t extra, std::uint32_t reg,
                                  std::uint32_t count, const char* variable, std::uint32_t size,
                                  std::uint32_t stride, const void* data, bool* result)
{
    // Without a current map the entry is dropped with no report; only a caller that passed result
    // learns of it.
    if (!m_pkConstantMap)
    {
        if (result)
            *result = false;
        return;
    }
    // The last argument asks for a copy whenever there is data. Callers pass local buffers or the
    // storage of m_kFloats, which do not keep their contents after the entry is added.
    const bool added = m_bInPlatformBlock
                           ? m_pkConstantMap->AddPlatformSpecificEntry(m_uiPlatformMask, key, flags, extra, reg, count,
                                                                       variable, size, stride, data, data != nullptr)
                           : m_pkConstantMap->AddEntry(key, flags, extra, reg, count, variable, size, stride, data,
                                                       data != nullptr);
    if (result)
        *result = added;
}

// Kinds 0 to 3 pick the key in table order, and the odd ones have four rows per bone. Kind 3 with
// number 0 and 20 bones gives SkinBoneMatrix4, 20 * 4 = 80 registers and an extra word of
// 0x00140000.
void NSFParseContext::AddBoneEntry(std::uint32_t kind, const char* variable, std::int32_t reg, std::int32_t number,
                                   std::int32_t bones)
{
    static const char* const kKeys[] = {"BoneMatrix3", "BoneMatrix4", "SkinBoneMatrix3", "SkinBoneMatrix4"};
    const std::uint32_t rows = (kind == 1 || kind == 3) ? 4u : 3u;
    // The number fills the low 16 bits and the bone count the high 16, so the number must be below
    // 65536 or it runs into the count.
    const std::uint32_t extra = Unsigned(number) | (Unsigned(bones) << 16);
    // A variable name takes the place of a register, so the register is then kNoRegister;
    // AddDefinedEntry follows the same rule.
    AddMapEntry(kKeys[kind & 3u], kKindDefined, extra, variable ? kNoRegister : Unsigned(reg), Unsigned(bones) * rows,
                variable, 0, 0, nullptr);
    // The row count and kind are also noted for the whole implementation, so the last bone entry
    // decides them, even when it stands in the map of a single pass.
    if (NSBRequirementSet* requirements = ImplementationRequirements())
    {
        requirements->SetBoneMatrixRows(rows);
        requirements->SetBoneMatrixKind(kind < 2 ? 1u : 0u);
    }
}

void NSFParseContext::AddDefinedEntry(const char* name, const char* variable, std::int32_t reg, std::int32_t extra)
{
    AddMapEntry(name, kKindDefined, Unsigned(extra), variable ? kNoRegister : Unsigned(reg), 0, variable, 0, 0,
                nullptr);
}

void NSFParseContext::AddAttributeEntry(const char* name, std::int32_t reg, std::int32_t count, std::int32_t extra)
{
    // A name found in neither attribute list stays undefined, and the type part of the flags is
    // then 0.
    std::uint32_t type = TYPE_UNDEFINED;
    if (m_pkShader)
    {
        const NSBAttributeDesc* attribute = m_pkShader->GetAttributeList().FindAttribute(name);
        if (!attribute)
            attribute = m_pkShader->GetGlobalAttributeList().FindAttribute(name);
        if (attribute)
            type = attribute->GetType();
    }
    AddMapEntry(name, kKindAttribute | type, Unsigned(extra), Unsigned(reg), Unsigned(count), nullptr, 0, 0, nullptr);
}

void NSFParseContext::AddConstantEntry(const char* name, std::int32_t reg, std::int32_t count)
{
    // The size in bytes follows from the numbers collected and not from the register count: four
    // floats give 16 bytes with a stride of 4.
    const std::uint32_t size = static_cast<std::uint32_t>(m_kFloats.size() * sizeof(float));
    AddMapEntry(name, kKindConstant, 0, Unsigned(reg), Unsigned(count), nullptr, size, sizeof(float),
                m_kFloats.empty() ? nullptr : m_kFloats.data());
    // Must come after AddMapEntry, which reads straight from the storage of m_kFloats.
    ClearFloats();
}

void NSFParseContext::AddGlobalEntry(const char* name, std::int32_t reg, std::int32_t count)
{
    if (!AddGlobalAttributeToConstantMap(name, Unsigned(reg), Unsigned(count)))
        Error("Syntax Error: AddGlobalAttributeToConstantMap!");
    ClearFloats();
}

// Writes the current value of a global attribute into the map entry itself, with the attribute's
// type in the flags. False means that there is no map or shader, that the type cannot be stored or
// read, or that the map refused the entry.
bool NSFParseContext::AddGlobalAttributeToConstantMap(const char* name, std::uint32_t reg, std::uint32_t count)
{
    if (!m_pkConstantMap || !m_pkShader)
        return false;
    m_pkAttributes = &m_pkShader->GetGlobalAttributeList();
    const NSBAttributeDesc* attribute = m_pkAttributes->FindAttribute(name);
    // A name missing from the global list adds nothing and still counts as success, so
    // AddGlobalEntry raises no error for it.
    if (!attribute)
        return true;
    // 64 bytes hold the largest value handled here, a 4x4 matrix of floats.
    unsigned char buffer[64] = {};
    std::uint32_t size = 0;
    const std::uint32_t type = attribute->GetType();
    bool read = false;
    switch (type)
    {
    case TYPE_BOOL:
    {
        bool value = false;
        read = attribute->GetBoolValue(value);
        // A bool takes a single byte of 0 or 1, the same form that AddUserBool stores.
        buffer[0] = value ? 1 : 0;
        size = 1;
        break;
    }
    case TYPE_UINT:
    {
        std::uint32_t value = 0;
        read = attribute->GetUnsignedIntValue(value);
        std::memcpy(buffer, &value, 4);
        size = 4;
        break;
    }
    case TYPE_FLOAT:
    {
        float value = 0.0f;
        read = attribute->GetFloatValue(value);
        std::memcpy(buffer, &value, 4);
        size = 4;
        break;
    }
    case TYPE_POINT2:
        read = attribute->GetPoint2Value(reinterpret_cast<float*>(buffer));
        size = 8;
        break;
    case TYPE_POINT3:
        read = attribute->GetPoint3Value(reinterpret_cast<float*>(buffer));
        size = 12;
        break;
    case TYPE_POINT4:
        read = attribute->GetPoint4Value(reinterpret_cast<float*>(buffer));
        size = 16;
        break;
    case TYPE_MATRIX3:
        read = attribute->GetMatrix3Value(reinterpret_cast<float*>(buffer));
        size = 36;
        break;
    case TYPE_MATRIX4:
        read = attribute->GetMatrix4Value(reinterpret_cast<float*>(buffer));
        size = 64;
        break;
    case TYPE_COLOR:
        read = attribute->GetColorValue(reinterpret_cast<float*>(buffer));
        size = 16;
        break;
    // Strings, textures and types without a case end here, and AddGlobalEntry turns the false into
    // an error.
    default:
        return false;
    }
    if (!read)
        return false;
    bool added = false;
    // The size is given as the stride too, making the value one single element.
    AddMapEntry(name, kKindGlobal | type, 0, reg, count, nullptr, size, size, buffer, &added);
    return added;
}

bool NSFParseContext::AddOperatorEntry(const char* name, std::int32_t reg, std::int32_t count, const char* operandA,
                                       std::uint32_t op, const char* operandB, bool inverse, bool transpose)
{
    if (SetupOperatorEntry(name, Unsigned(reg), Unsigned(count), operandA, op, operandB, inverse, transpose))
        return true;
    // This follows the more precise message from SetupOperatorEntry, so a missing operand counts
    // as two errors.
    Error("Syntax Error: SetupOperatorEntry!");
    return false;
}

// Gives the type that an operator yields for operand types a and b, or 0 where the pair is not
// allowed; 0 is TYPE_UNDEFINED, so it cannot be mistaken for a real result. The range tests rely
// on the type codes from TYPE_UINT to TYPE_COLOR being consecutive, so renumbering them would
// change the results.
std::uint32_t NSFParseContext::OperatorResultType(std::uint32_t op, std::uint32_t a, std::uint32_t b)
{
    const bool scalarB = b == TYPE_UINT || b == TYPE_FLOAT;
    switch (op)
    {
    case 0x10000000u: // multiply
        switch (a)
        {
        case TYPE_UINT:
            // An unsigned scalar takes on the type of the other side: with a 4x4 matrix the result
            // is a 4x4 matrix.
            return b >= TYPE_UINT && b <= TYPE_COLOR ? b : 0;
        case TYPE_FLOAT:
            return scalarB ? TYPE_FLOAT : (b >= TYPE_POINT2 && b <= TYPE_COLOR ? b : 0);
        case TYPE_POINT2:
            return scalarB || b == TYPE_POINT2 ? TYPE_POINT2 : 0;
        case TYPE_POINT3:
            // A point times a matrix of matching size stays a point, and the scalar may be
            // unsigned or float.
            return scalarB || b == TYPE_POINT3 || b == TYPE_MATRIX3 ? TYPE_POINT3 : 0;
        case TYPE_POINT4:
            return scalarB || b == TYPE_POINT4 || b == TYPE_MATRIX4 ? TYPE_POINT4 : 0;
        case TYPE_MATRIX3:
            // The order of the operands counts: matrix times point gives the point, while matrix
            // times scalar or matrix stays a matrix.
            if (b == TYPE_POINT3)
                return TYPE_POINT3;
            return scalarB || b == TYPE_MATRIX3 ? TYPE_MATRIX3 : 0;
        case TYPE_MATRIX4:
            if (b == TYPE_POINT4)
                return TYPE_POINT4;
            if (b == TYPE_COLOR)
                return TYPE_COLOR;
            return scalarB || b == TYPE_MATRIX4 ? TYPE_MATRIX4 : 0;
        case TYPE_COLOR:
            return scalarB || b == TYPE_POINT4 || b == TYPE_MATRIX4 || b == TYPE_COLOR ? TYPE_COLOR : 0;
        default:
            return 0;
        }
    case 0x20000000u: // divide
        switch (a)
        {
        case TYPE_UINT:
        case TYPE_FLOAT:
            // Two unsigned operands also divide to a float.
            return scalarB ? TYPE_FLOAT : 0;
        case TYPE_POINT2:
        case TYPE_POINT3:
        case TYPE_POINT4:
        case TYPE_COLOR:
            // The divisor must be a scalar or of the same type as a; matrices cannot be divided.
            return scalarB || b == a ? a : 0;
        default:
            return 0;
        }
    case 0x30000000u: // add
    case 0x40000000u: // subtract
        // Unsigned stays unsigned only when both sides are; one float makes the result a float.
        if (a == TYPE_UINT && b == TYPE_UINT)
            return TYPE_UINT;
        if ((a == TYPE_UINT || a == TYPE_FLOAT) && scalarB)
            return TYPE_FLOAT;
        // Beyond scalars both sides must have the same type, so a three-part point plus a float is
        // refused.
        return a >= TYPE_POINT2 && a <= TYPE_COLOR && b == a ? a : 0;
    default:
        return 0;
    }
}

// Checks both operands, works out the result type and adds an entry that refers to the operands by
// index. The operands must already be in the current map, so they have to come before the operator
// in the file. Each refusal after the test for a map raises its own error.
bool NSFParseContext::SetupOperatorEntry(const char* name, std::uint32_t reg, std::uint32_t count,
                                         const char* operandA, std::uint32_t op, const char* operandB, bool inverse,
                                         bool transpose)
{
    if (!m_pkConstantMap)
        return false;
    const NiD3DConstantMapEntry* entryA = m_pkConstantMap->FindEntry(operandA);
    const NiD3DConstantMapEntry* entryB = m_pkConstantMap->FindEntry(operandB);
    if (!entryA || !entryB)
    {
        Error("CM_Operator operand not found\n");
        return false;
    }
    const std::uint32_t kindA = entryA->GetFlags() & kKindMask;
    const std::uint32_t kindB = entryB->GetFlags() & kKindMask;
    // The range stops short of kKindOperator, so the result of one operator cannot be an operand
    // of another.
    const auto operandKind = [](std::uint32_t kind) { return kind >= kKindConstant && kind <= kKindGlobal; };
    if (!operandKind(kindA) || !operandKind(kindB))
    {
        Error("CM_Operator operand INVALID TYPE\n");
        return false;
    }
    const int indexA = m_pkConstantMap->GetEntryIndex(operandA);
    const int indexB = m_pkConstantMap->GetEntryIndex(operandB);
    if (indexA == -1 || indexB == -1)
    {
        Error("CM_Operator operand INVALID INDEX\n");
        return false;
    }
    // Most kinds carry their type in the low byte of the flags. Predefined entries do not: in a
    // pixel map they count as four-part points, and in a vertex map the type is found from the key
    // and its register count.
    const auto operandType = [this](const NiD3DConstantMapEntry* entry, const char* key) -> std::uint32_t {
        if ((entry->GetFlags() & kKindMask) != kKindDefined)
            return entry->GetFlags() & 0xFFu;
        if (m_bPixelMap)
            return TYPE_POINT4;
        std::uint32_t registers = 0;
        const std::uint32_t id = NiD3DVertexConstantMap::ResolveKey(key, registers);
        return id ? NiD3DVertexConstantMap::TypeOfMapping(id, registers) : TYPE_UNDEFINED;
    };
    const std::uint32_t typeA = operandType(entryA, operandA);
    const std::uint32_t typeB = operandType(entryB, operandB);
    const auto invalid = [](std::uint32_t type) {
        return type == TYPE_UNDEFINED || type == TYPE_BOOL || type == TYPE_STRING || type == TYPE_TEXTURE;
    };
    if (invalid(typeA) || invalid(typeB))
    {
        Error("Invalid Operator Type");
        return false;
    }
    const std::uint32_t result = OperatorResultType(op, typeA, typeB);
    if (result == 0)
    {
        Error("Invalid Operator - Result was invalid");
        return false;
    }
    // Index A sits in bits 0 to 11, index B in bits 12 to 23, inverse in bit 24, transpose in bit
    // 25 and the operator in the top four bits. Indices 2 and 5 multiplied with transpose give
    // 0x12005002. Each index must be below 4096 or it spills into the next field.
    std::uint32_t extra = static_cast<std::uint32_t>(indexA) | (static_cast<std::uint32_t>(indexB) << 12) | op;
    if (inverse)
        extra |= 0x1000000u;
    if (transpose)
        extra |= 0x2000000u;
    // Stays false unless AddMapEntry reports success, so a refused entry reaches AddOperatorEntry
    // as a failure.
    bool added = false;
    AddMapEntry(name, kKindOperator | result, extra, reg, count, nullptr, 0, 0, nullptr, &added);
    return added;
}

void NSFParseContext::SetProgramFile(bool pixel, const char* file, const char* entryPoint, const char* target)
{
    if (!m_pkPass)
        return;
    // One file given without a platform fills every platform's slot. A null entry point or target
    // leaves the pass's present one untouched.
    for (std::uint32_t platform = 0; platform < NSBPassDesc::PROGRAM_PLATFORM_COUNT; ++platform)
    {
        const auto slot = static_cast<NSBPassDesc::ProgramPlatform>(platform);
        if (pixel)
            m_pkPass->SetPixelShaderProgramFile(slot, file);
        else
            m_pkPass->SetVertexShaderProgramFile(slot, file);
    }
    if (entryPoint)
        SetEntryPoint(pixel, entryPoint);
    if (target)
        SetShaderTarget(pixel, target);
}

void NSFParseContext::BeginProgramBlock(bool) {}

void NSFParseContext::EndProgramBlock(bool) {}

void NSFParseContext::SetPlatformProgram(bool pixel, const char* file)
{
    if (!m_pkPass)
        return;
    // Links the bits of PlatformFromName to the program slots of a pass.
    static const struct
    {
        std::uint32_t bit;
        NSBPassDesc::ProgramPlatform slot;
    } kSlots[] = {{4, NSBPassDesc::PROGRAM_CONSOLE}, {1, NSBPassDesc::PROGRAM_DX8}, {2, NSBPassDesc::PROGRAM_DX9}};
    for (const auto& slot : kSlots)
    {
        // Several bits may be set at once: a mask of 3 puts the file into both the DX8 and the DX9
        // slot and leaves the console slot as it was.
        if (!(m_uiPlatformMask & slot.bit))
            continue;
        if (pixel)
            m_pkPass->SetPixelShaderProgramFile(slot.slot, file);
        else
            m_pkPass->SetVertexShaderProgramFile(slot.slot, file);
    }
}

void NSFParseContext::SetEntryPoint(bool pixel, const char* entryPoint)
{
    if (!m_pkPass)
        return;
    if (pixel)
        m_pkPass->SetPixelShaderEntryPoint(entryPoint);
    else
        m_pkPass->SetVertexShaderEntryPoint(entryPoint);
}

void NSFParseContext::SetShaderTarget(bool pixel, const char* target)
{
    if (!m_pkPass)
        return;
    if (pixel)
        m_pkPass->SetPixelShaderTarget(target);
    else
        m_pkPass->SetVertexShaderTarget(target);
}

void NSFParseContext::SetSoftwareVertexProcessing(bool on)
{
    if (m_pkPass)
        m_pkPass->m_ucSoftwareVP = on ? 1 : 0;
}

void NSFParseContext::BeginStage(std::int32_t index, const char* name, bool sampler)
{
    m_pkStage = m_pkPass ? m_pkPass->GetStage(Unsigned(index), true) : nullptr;
    if (!m_pkStage)
        return;
    if (name && *name)
        m_pkStage->SetName(name);
    // A texture stage starts with its transform off, and StageState or one of the transform
    // setters turns it on later. A sampler stage keeps the setting it has.
    if (!sampler)
        m_pkStage->SetUseTextureTransform(false);
}

void NSFParseContext::EndStage(bool) { m_pkStage = nullptr; }

void NSFParseContext::SetStageMap(std::uint32_t map)
{
    // The map kind lives in bits 20-23: clear it before setting another.
    if (m_pkStage)
        m_pkStage->SetTextureFlags((m_pkStage->GetTextureFlags() & 0xFF0FFFFFu) | map);
}

// The index goes into the low bits with bit 24 as its mark: on empty flags, index 3 gives
// 0x01000003.
void NSFParseContext::SetStageDecal(std::int32_t index)
{
    if (m_pkStage)
        m_pkStage->SetTextureFlags((m_pkStage->GetTextureFlags() & kMapFieldMask) | Unsigned(index) | 0x01000000u);
}

void NSFParseContext::SetStageAttributeMap(const char* attribute)
{
    if (!m_pkStage || !m_pkShader)
        return;
    // Only the shader's own list is searched. If the name is unknown or is not a texture
    // attribute, the flags stay as they are; otherwise the attribute's slot goes into the low bits
    // with bit 25 as its mark.
    const NSBAttributeDesc* desc = m_pkShader->GetAttributeList().FindAttribute(attribute);
    std::uint32_t slot = 0;
    const char* file = nullptr;
    if (desc && desc->GetType() == TYPE_TEXTURE && desc->GetTextureValue(slot, file))
        m_pkStage->SetTextureFlags((m_pkStage->GetTextureFlags() & kMapFieldMask) | slot | 0x02000000u);
}

// Bit 28 is kept by both masks used in the map setters, so this may be called before or after
// them.
void NSFParseContext::SetStageUsesMapIndex()
{
    if (m_pkStage)
        m_pkStage->SetTextureFlags(m_pkStage->GetTextureFlags() | 0x10000000u);
}

void NSFParseContext::StageState(std::uint32_t state, std::uint32_t value)
{
    // State 17 turns the transform on at once, without waiting for CompleteStageState, and so
    // undoes the default from BeginStage.
    if (state == 17 && m_pkStage)
        m_pkStage->SetUseTextureTransform(true);
    SetPending(state, value);
}

void NSFParseContext::StageFloat(std::uint32_t state, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    SetPending(state, bits);
}

// Clearing the pending mark makes the next CompleteStageState store nothing, so a stage keeps no
// binding to an attribute. SamplerAttribute works the same way.
void NSFParseContext::StageAttribute(std::uint32_t, const char*) { m_bPending = false; }

void NSFParseContext::CompleteStageState(bool save)
{
    // The state goes straight to the current stage's own group; m_pkStateGroup serves render
    // states only.
    if (m_bPending && m_pkStage)
        m_pkStage->GetStageStateGroup()->SetState(m_uiPendingState, m_uiPendingValue, save);
    m_bPending = false;
}

void NSFParseContext::SetGlobalTransform(std::uint32_t option, const char* name)
{
    if (!m_pkStage)
        return;
    // Bit 28 marks a transform looked up by name, and bit 29 in SetConstantTransform one given as
    // numbers.
    m_pkStage->SetTransformFlags(option | 0x10000000u);
    m_pkStage->SetGlobalName(name);
    m_pkStage->SetUseTextureTransform(true);
}

void NSFParseContext::SetConstantTransform(std::uint32_t option)
{
    if (m_pkStage)
    {
        // Numbers that were not given leave their places at 0, not at the identity matrix.
        float matrix[16] = {};
        for (std::size_t i = 0; i < 16 && i < m_kFloats.size(); ++i)
            matrix[i] = m_kFloats[i];
        m_pkStage->SetTransformFlags(option | 0x20000000u);
        m_pkStage->SetTextureTransform(matrix);
        m_pkStage->SetUseTextureTransform(true);
    }
    ClearFloats();
}

void NSFParseContext::SamplerState(std::uint32_t state, std::uint32_t value) { SetPending(state, value); }

void NSFParseContext::SamplerAttribute(std::uint32_t, const char*) { m_bPending = false; }

// Each letter r, g, b or a sets its own bit, so order, case and repeats do not matter and other
// characters are ignored: "rg" gives 0x60000000.
void NSFParseContext::SamplerColorSign(const char* word)
{
    std::uint32_t value = 0;
    for (const char* p = word; *p; ++p)
    {
        // tolower is defined only for unsigned char values and EOF, hence the cast.
        switch (std::tolower(static_cast<unsigned char>(*p)))
        {
        case 'r':
            value |= 0x20000000u;
            break;
        case 'g':
            value |= 0x40000000u;
            break;
        case 'b':
            value |= 0x80000000u;
            break;
        case 'a':
            value |= 0x10000000u;
            break;
        default:
            break;
        }
    }
    SetPending(15, value);
}

void NSFParseContext::CompleteSamplerState(bool save)
{
    if (m_bPending && m_pkStage)
        m_pkStage->GetSamplerStateGroup()->SetState(m_uiPendingState, m_uiPendingValue, save);
    m_bPending = false;
}

// Chooses the pass, the implementation or the shader, whichever is innermost, and gives it a data
// set the first time one is needed. The entries that follow go to the block picked here.
void NSFParseContext::BeginUserData(const char* name)
{
    ClearFloats();
    m_pkUserBlock = nullptr;
    NiRefPtr<NSBUserDefinedDataSet> set;
    if (m_pkPass)
    {
        set = m_pkPass->GetUserDefinedDataSet();
        if (!set)
        {
            set = new NSBUserDefinedDataSet;
            m_pkPass->SetUserDefinedDataSet(set);
        }
    }
    else if (m_pkImplementation)
    {
        set = m_pkImplementation->GetUserDefinedDataSet();
        if (!set)
        {
            set = new NSBUserDefinedDataSet;
            m_pkImplementation->SetUserDefinedDataSet(set);
        }
    }
    else if (m_pkShader)
    {
        set = m_pkShader->GetUserDefinedDataSet();
        if (!set)
        {
            set = new NSBUserDefinedDataSet;
            m_pkShader->SetUserDefinedDataSet(set);
        }
    }
    if (!set)
        return;
    // Looks without creating first, so a repeated name can be reported with its line. The existing
    // block then stays current and takes the further entries, and creating only a missing block
    // avoids the overwrite warning in GetBlock.
    m_pkUserBlock = set->GetBlock(name, false);
    if (m_pkUserBlock)
        Report("* PARSE ERROR: %s\n    UserDefinedDataBlock at line %d\n    Name = %s\n\t ALREADY EXISTS!\n",
               m_kFileName.c_str(), m_iLine, name);
    else
        m_pkUserBlock = set->GetBlock(name, true);
}

namespace
{
void AddUserEntry(NSFParseContext& ctx, NSBUserDefinedDataBlock* block, const char* name, std::uint32_t flags,
                  std::uint32_t size, std::uint32_t stride, const void* data)
{
    // The final true asks for a copy, since the callers pass local variables and parser storage.
    // Without a block nothing is added or reported.
    if (block && !block->AddEntry(name, flags, size, stride, data, true))
        ctx.Report("* PARSE ERROR: %s\n    UserDefinedData at line %d\n    Name = %s\n\t Failed to add!\n",
                   ctx.GetFileName().c_str(), ctx.GetLine(), name);
}
} // namespace

void NSFParseContext::AddUserInt(const char* name, std::int32_t value)
{
    // The flags are kKindAttribute with TYPE_UINT. There is no signed type code, so a negative
    // number is stored by its bits.
    AddUserEntry(*this, m_pkUserBlock, name, 0x30000003u, 4, 4, &value);
}

void NSFParseContext::AddUserBool(const char* name, bool value)
{
    // The value is first put into one byte, to match the size and stride of 1.
    const unsigned char byte = value ? 1 : 0;
    AddUserEntry(*this, m_pkUserBlock, name, 0x30000001u, 1, 1, &byte);
}

// The count of numbers alone picks the type: 9 is a 3x3 matrix and 12 is TYPE_FLOAT12, while 5
// matches nothing and is reported.
void NSFParseContext::AddUserFloats(const char* name)
{
    std::uint32_t type = 0;
    switch (m_kFloats.size())
    {
    case 1:
        type = TYPE_FLOAT;
        break;
    case 2:
        type = TYPE_POINT2;
        break;
    case 3:
        type = TYPE_POINT3;
        break;
    case 4:
        type = TYPE_POINT4;
        break;
    case 8:
        type = TYPE_FLOAT8;
        break;
    case 9:
        type = TYPE_MATRIX3;
        break;
    case 12:
        type = TYPE_FLOAT12;
        break;
    case 16:
        type = TYPE_MATRIX4;
        break;
    default:
        break;
    }
    if (type == 0)
        Report("* PARSE ERROR: %s\n    UserDefinedData at line %d\n    Name = %s\n\t Invalid number of floats!\n",
               m_kFileName.c_str(), m_iLine, name);
    else
        AddUserEntry(*this, m_pkUserBlock, name, 0x30000000u | type,
                     static_cast<std::uint32_t>(m_kFloats.size() * sizeof(float)), sizeof(float), m_kFloats.data());
    // The numbers are dropped after a refused count too, so they cannot be added to the next
    // entry.
    ClearFloats();
}

void NSFParseContext::AddUserText(const char* name, const char* text)
{
    // The length leaves out the closing zero, so whoever reads the entry must go by its size. The
    // text must not be null.
    const std::uint32_t length = static_cast<std::uint32_t>(std::strlen(text));
    AddUserEntry(*this, m_pkUserBlock, name, 0x30000002u, length, length, text);
}
