#include "base/application/OptionValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "base/application/AppConfig.h"
#include "base/application/Options.h"
#include "base/utils/StringConversion.h"

namespace
{
// The whole text as a number of type T; nothing for an empty text, a plus sign, space around
// it, or anything behind it (a minus sign reads for signed types only).
template <class T> std::optional<T> WholeNumber(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// "<width>x<height>", both above 0; whether the display shows it is the system check's.
bool IsResolutionText(std::string_view text)
{
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    const auto width = WholeNumber<uint32>(text.substr(0, x));
    const auto height = WholeNumber<uint32>(text.substr(x + 1));
    return width && height && *width > 0 && *height > 0;
}

// "1x", "2x", "4x", "8x" or "16x".
bool IsAnisotropyText(std::string_view text)
{
    if (text.empty() || text.back() != 'x')
        return false;
    const auto level = WholeNumber<uint32>(text.substr(0, text.size() - 1));
    return level && *level >= 1 && *level <= 16 && (*level & (*level - 1)) == 0;
}

bool IsMultisampleText(std::string_view text)
{
    const String name(text.data(), text.size());
    return name == MultisampleName(0) || MultisampleTypeFromName(name) != 0;
}

// The options whose lists the display adapter fills at run time: the schema's list is a
// placeholder, so their values are judged by their form.
struct RunTimeList
{
    std::string_view name;
    bool (*suits)(std::string_view);
};
constexpr RunTimeList kRunTimeLists[] = {{"ScreenResolution", &IsResolutionText},
                                         {"AnisotropicFilter", &IsAnisotropyText},
                                         {"Antialiasing", &IsMultisampleText}};

// The listed value text names, whatever its case.
std::optional<String> ListedValue(const STDvector<String>& values, const String& text)
{
    const String lower = ToLowerAZ(text);
    for (const String& value : values)
        if (ToLowerAZ(value) == lower)
            return value;
    return std::nullopt;
}

std::optional<String> RangedValue(const OptionEntry& option, const String& text)
{
    const auto number = WholeNumber<double>(text);
    if (!number || !std::isfinite(*number) || *number < option.rangeMinimum || *number > option.rangeMaximum)
        return std::nullopt;
    if (option.guiElement != "Scrollbar")
        return text;
    return ScrollbarValue(option, static_cast<float>(*number));
}
} // namespace

std::optional<String> SuitedOptionValue(const OptionEntry& option, const String& text)
{
    for (const RunTimeList& list : kRunTimeLists)
        if (option.name == list.name)
            return list.suits(text) ? std::optional<String>(text) : std::nullopt;
    if (option.guiElement == "On/Off")
        return text == "0" || text == "1" ? std::optional<String>(text) : std::nullopt;
    if (!option.values.empty())
        return ListedValue(option.values, text);
    if (option.rangeMaximum > option.rangeMinimum)
        return RangedValue(option, text);
    return text;
}

float ScrollbarStep(const OptionEntry& option)
{
    return static_cast<float>(option.rangeMaximum - option.rangeMinimum) * 0.01f;
}

String ScrollbarValue(const OptionEntry& option, float position)
{
    const float minimum = static_cast<float>(option.rangeMinimum);
    const float maximum = static_cast<float>(option.rangeMaximum);
    const float step = ScrollbarStep(option);
    float value = position;
    if (step > 0.0f)
        value = std::clamp(minimum + std::round((position - minimum) / step) * step, minimum, maximum);
    StringStream out;
    out << value;
    return out.str();
}
