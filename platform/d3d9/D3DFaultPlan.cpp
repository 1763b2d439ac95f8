/*
 * Turns a line of key=value text into a plan of faults and holds the one plan in force for the
 * process. Parse splits the text into items, picks a small parser by key and gathers the values in
 * a local plan, which reaches the caller only when the whole text is good. The plan in force lives
 * in a function-local static: the first access fills it from the environment, and SetFaultPlan
 * replaces it later.
 */
#include "platform/d3d9/D3DFaultPlan.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/win32/Win32.h"

namespace
{
// Longer text is refused: nobody types a plan that long, and nothing is sized from it.
constexpr std::size_t kMaxTextLength = 4096;

std::string_view Trim(std::string_view text)
{
    // The cast matters because isspace is undefined for negative values, which a plain char above
    // 127 can give.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string Upper(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The pieces of a list, trimmed; an empty piece is kept so that it can be refused.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators)
{
    // The pieces are views into the given text, so they are valid only as long as it is. There is
    // at least one piece: "1,,2" gives "1", "" and "2", and empty text gives one empty piece.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = text.find_first_of(separators, start);
        pieces.push_back(Trim(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos)
            return pieces;
        // After a trailing separator start equals the text's length, which substr still accepts,
        // so "1," ends with an empty piece.
        start = end + 1;
    }
}

// Decimal, or hexadecimal with 0x; the whole text, within 32 bits.
bool ParseNumber(std::string_view text, std::uint32_t& value)
{
    int base = 10;
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal and fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty())
        return false;
    // from_chars takes no leading space, plus sign or 0x, which is why the prefix is removed
    // above. "0x1F" gives 31, 4294967296 fails as out of range, and "12z" fails the end check
    // although value already holds 12, so callers must not use value after a false answer.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseCallNumber(std::string_view text, std::uint32_t& value)
{
    // Calls are counted from 1, so 0 would name no call and is refused.
    return ParseNumber(text, value) && value >= 1;
}

bool ParseDeviceType(std::string_view text, D3DDEVTYPE& type)
{
    const std::string word = Upper(text);
    if (word == "HAL")
        type = D3DDEVTYPE_HAL;
    else if (word == "REF")
        type = D3DDEVTYPE_REF;
    else if (word == "SW")
        type = D3DDEVTYPE_SW;
    else
        return false;
    return true;
}

bool ParseBehaviorFlag(std::string_view text, std::uint32_t& flag)
{
    static const struct
    {
        const char* name;
        std::uint32_t flag;
    } names[] = {{"PURE", D3DCREATE_PUREDEVICE},
                 {"HWVP", D3DCREATE_HARDWARE_VERTEXPROCESSING},
                 {"MIXVP", D3DCREATE_MIXED_VERTEXPROCESSING},
                 {"SWVP", D3DCREATE_SOFTWARE_VERTEXPROCESSING},
                 {"MT", D3DCREATE_MULTITHREADED},
                 {"FPU", D3DCREATE_FPU_PRESERVE}};
    const std::string word = Upper(text);
    for (const auto& entry : names)
        if (word == entry.name)
        {
            flag = entry.flag;
            return true;
        }
    // Flags without a name here can be given as a number. Zero is refused because it has no bit to
    // match.
    return ParseNumber(text, flag) && flag != 0;
}

bool ParseFormat(std::string_view text, D3DFORMAT& format)
{
    std::uint32_t number = 0;
    // Text that reads as a number is settled here and never tried as a name; it must be a format
    // that FindFormat knows.
    if (ParseNumber(text, number))
    {
        format = static_cast<D3DFORMAT>(number);
        return d3d9::FindFormat(format) != nullptr;
    }
    std::string word = Upper(text);
    // rfind from position 0 tests only the start of the word, so "x8r8g8b8" becomes
    // "D3DFMT_X8R8G8B8" and a full name stays as it is.
    if (word.rfind("D3DFMT_", 0) != 0)
        word = "D3DFMT_" + word;
    // The names are few; try the codes the layer knows.
    for (std::uint32_t code = 1; code < 256; ++code)
    {
        const char* name = d3d9::FormatName(static_cast<D3DFORMAT>(code));
        if (name && word == name)
        {
            format = static_cast<D3DFORMAT>(code);
            return true;
        }
    }
    // These are four-character codes, far above the 255 where the loop stops. A code added here
    // must have a name in FormatName, because comparing a string with a null pointer is undefined.
    for (D3DFORMAT code : {D3DFMT_MULTI2_ARGB8, D3DFMT_DXT1, D3DFMT_DXT2, D3DFMT_DXT3, D3DFMT_DXT4,
                           D3DFMT_DXT5, D3DFMT_YUY2, D3DFMT_UYVY, D3DFMT_G8R8_G8B8, D3DFMT_R8G8_B8G8})
        if (word == d3d9::FormatName(code))
        {
            format = code;
            return true;
        }
    return false;
}

bool ParseStep(std::string_view text, D3DFaultPlan::Step& step)
{
    std::string_view word = text;
    step.count = 1;
    if (const std::size_t star = text.find('*'); star != std::string_view::npos)
    {
        word = Trim(text.substr(0, star));
        // "lost*3" gives the event Lost with count 3, and spaces around the star are allowed. Only
        // the first star splits, so "lost*2*3" leaves "2*3", which is no number and is refused.
        if (!ParseNumber(Trim(text.substr(star + 1)), step.count) || step.count == 0)
            return false;
    }
    const std::string name = Upper(word);
    if (name == "OK")
        step.event = D3DFaultPlan::Event::None;
    else if (name == "LOST")
        step.event = D3DFaultPlan::Event::Lost;
    else if (name == "NOTRESET")
        step.event = D3DFaultPlan::Event::NotReset;
    else if (name == "BROKEN")
        step.event = D3DFaultPlan::Event::Broken;
    else
        return false;
    return true;
}

// T comes from the output list and must match the type the parser writes. Pieces before a bad one
// stay in out, so a caller has to discard the list on failure, as Parse does with its whole
// result.
template <class T, class Parser>
bool ParseList(std::string_view value, std::string_view separators, std::vector<T>& out, Parser parse)
{
    for (std::string_view piece : Split(value, separators))
    {
        T item{};
        if (!parse(piece, item))
            return false;
        out.push_back(item);
    }
    return true;
}
} // namespace

bool D3DFaultPlan::IsEmpty() const
{
    // A field added to the plan must be tested here too. A script made only of ok steps still
    // counts as not empty.
    return deviceFailures == 0 && refusedDeviceTypes.empty() && refusedBehaviorFlags == 0 &&
           cooperativeScript.empty() && resetFailures == 0 && refusedFormats.empty() &&
           refusedDepthFormats.empty() && refusedMultiSampleFormats.empty() && failingCreations.empty() &&
           failingLocks.empty() && failingCaps.empty();
}

bool D3DFaultPlan::Parse(std::string_view text, D3DFaultPlan& plan, std::string& error)
{
    if (text.size() > kMaxTextLength)
    {
        error = "text longer than " + std::to_string(kMaxTextLength) + " characters";
        return false;
    }
    // Values gather here rather than in plan, so an error in a late item cannot leave the caller
    // with half a plan.
    D3DFaultPlan result;
    std::vector<std::string> seen;
    for (std::string_view item : Split(text, ";"))
    {
        // Empty items are skipped, unlike empty list pieces, so a trailing ';' is accepted and
        // empty text succeeds with an empty plan.
        if (item.empty())
            continue;
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos)
        {
            error = "item \"" + std::string(item) + "\" has no '='";
            return false;
        }
        // The key keeps its case and must match exactly, while words in the values are matched in
        // either case. Only the first '=' divides the item.
        const std::string key(Trim(item.substr(0, equals)));
        const std::string_view value = Trim(item.substr(equals + 1));
        // A repeated key is an error because its second list would otherwise be appended to the
        // first, and a second number would replace the first.
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
        {
            error = "key \"" + key + "\" given twice";
            return false;
        }
        seen.push_back(key);

        bool good = false;
        if (key == "device.fail")
            good = ParseNumber(value, result.deviceFailures);
        else if (key == "device.types")
            good = ParseList(value, ",", result.refusedDeviceTypes, ParseDeviceType);
        else if (key == "device.flags")
        {
            // The flags are parsed as a list and then joined into one mask: "PURE|MT" gives 0x10 |
            // 0x4 = 0x14.
            std::vector<std::uint32_t> flags;
            good = ParseList(value, "|,", flags, ParseBehaviorFlag);
            for (std::uint32_t flag : flags)
                result.refusedBehaviorFlags |= flag;
        }
        else if (key == "coop")
            good = ParseList(value, ",", result.cooperativeScript, ParseStep);
        else if (key == "reset.fail")
            good = ParseNumber(value, result.resetFailures);
        else if (key == "formats")
            good = ParseList(value, ",", result.refusedFormats, ParseFormat);
        else if (key == "depth")
            good = ParseList(value, ",", result.refusedDepthFormats, ParseFormat);
        else if (key == "multisample")
            good = ParseList(value, ",", result.refusedMultiSampleFormats, ParseFormat);
        else if (key == "create")
            good = ParseList(value, ",", result.failingCreations, ParseCallNumber);
        else if (key == "lock")
            good = ParseList(value, ",", result.failingLocks, ParseCallNumber);
        else if (key == "caps")
            good = ParseList(value, ",", result.failingCaps, ParseCallNumber);
        else
        {
            error = "unknown key \"" + key + "\"";
            return false;
        }
        if (!good)
        {
            error = "bad value \"" + std::string(value) + "\" for \"" + key + "\"";
            return false;
        }
    }
    plan = std::move(result);
    return true;
}

namespace d3d9
{
namespace
{
D3DFaultPlan& Current()
{
    // The static is initialised once, on the first call from either function below. If that call
    // is SetFaultPlan, the environment is still read and reported before its plan is overwritten.
    static D3DFaultPlan plan = FaultPlanFromEnvironment();
    return plan;
}
} // namespace

D3DFaultPlan FaultPlanFromEnvironment()
{
    D3DFaultPlan plan;
    const char* text = std::getenv("SKYROUTE_D3D9_FAULTS");
    if (!text || !*text)
        return plan;
    std::string error;
    if (!D3DFaultPlan::Parse(text, plan, error))
    {
        win32::OutputDebugStringA("SKYROUTE_D3D9_FAULTS: " + error + "; no faults injected\n");
        return D3DFaultPlan();
    }
    win32::OutputDebugStringA(std::string("SKYROUTE_D3D9_FAULTS: injecting faults: ") + text + "\n");
    return plan;
}

void SetFaultPlan(const D3DFaultPlan& plan)
{
    Current() = plan;
}

const D3DFaultPlan& GetFaultPlan()
{
    // The reference is to the live plan, so a later SetFaultPlan changes what it shows; copy it to
    // keep a fixed plan.
    return Current();
}
} // namespace d3d9
