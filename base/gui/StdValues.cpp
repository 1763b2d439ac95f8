/*
 * Fills the GUI defaults from a data object through tables that pair each key with the member it
 * sets. Load picks one folder, then walks the tables; a key the object lacks leaves its member as
 * it was. Times are given in milliseconds and stored as ticks through SecondsToTicks, which needs
 * GuiHost. The constructor converts its built-in times the same way, so the host has to exist
 * before the first StdValues is built.
 */
#include "base/gui/StdValues.h"

#include "base/gameobject/Config.h"
#include "base/gui/GuiHost.h"
#include "base/gui/IGuiRenderer.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"

gui::StdValues* STDVALUES()
{
    return gui::StdValues::Instance();
}

namespace gui
{
namespace
{
// The keys of one kind, each with the field it fills.
struct FloatKey
{
    const char* key;
    float StdValues::*field;
};
struct ColourKey
{
    const char* keys[4];
    GuiColor StdValues::*field;
};
struct MillisecondKey
{
    const char* key;
    uint16 StdValues::*field;
};
struct TextKey
{
    const char* key;
    WString StdValues::*field;
};

// A new key needs only a row in the table of its kind; Load has no per-key code for these.
const FloatKey kFloatKeys[] = {
    {"guicomponentresizeover", &StdValues::m_fComponentResizeOver},
    {"guicomponentresizepressed", &StdValues::m_fComponentResizePressed},
    {"guishadowstrength", &StdValues::m_fShadowStrength},
};
const ColourKey kColourKeys[] = {
    {{"guiblinkcolorr", "guiblinkcolorg", "guiblinkcolorb", "guiblinkcolora"}, &StdValues::m_kBlinkColor},
    {{"guidisabledcolorr", "guidisabledcolorg", "guidisabledcolorb", "guidisabledcolora"},
     &StdValues::m_kDisabledColor},
    {{"guitextcolorr", "guitextcolorg", "guitextcolorb", "guitextcolora"}, &StdValues::m_kTextColor},
    {{"guitextshadowcolorr", "guitextshadowcolorg", "guitextshadowcolorb", "guitextshadowcolora"},
     &StdValues::m_kTextShadowColor},
};
const MillisecondKey kMillisecondKeys[] = {
    {"guicomponentresizetime", &StdValues::m_uComponentResizeTime},
    {"guitimemovingin", &StdValues::m_uTimeMovingIn},
    {"guitimemovingout", &StdValues::m_uTimeMovingOut},
    {"guitimeturningonlight", &StdValues::m_uTimeTurningOnLight},
    {"guitimeturningofflight", &StdValues::m_uTimeTurningOffLight},
};
const TextKey kTextKeys[] = {
    {"guifont", &StdValues::m_sFont},
    {"guitextalignmenthor", &StdValues::m_sTextAlignmentHor},
    {"guitextalignmentver", &StdValues::m_sTextAlignmentVer},
    {"guitextalignment", &StdValues::m_sTextAlignment},
};

// Reads the key into value only when the object has it.
template <class T>
void ReadIfPresent(Config& config, const char* key, T& value)
{
    if (config.HasValue<T>(key))
        value = config.GetValue<T>(key, nullptr, value);
}
} // namespace

// These durations cannot be member initialisers with plain numbers, since their tick counts depend
// on the host's tick length.
StdValues::StdValues()
{
    m_uComponentResizeTime = SecondsToTicks(0.15f);
    m_uTimeMovingIn = m_uTimeMovingOut = SecondsToTicks(0.25f);
    m_uTimeTurningOnLight = m_uTimeTurningOffLight = SecondsToTicks(0.25f);
}

bool StdValues::ReadMovingTicks(Config& config, uint16& movingIn, uint16& movingOut)
{
    // Both keys are checked before either output is written, so a record with only one of them
    // cannot leave a mixed pair.
    if (!config.HasValue<uint16>("guitimemovingin") || !config.HasValue<uint16>("guitimemovingout"))
        return false;
    movingIn = SecondsToTicks(static_cast<float>(config.GetValue<uint16>("guitimemovingin", nullptr, 0)) * 0.001f);
    movingOut = SecondsToTicks(static_cast<float>(config.GetValue<uint16>("guitimemovingout", nullptr, 0)) * 0.001f);
    return true;
}

uint16 StdValues::SecondsToTicks(float seconds)
{
    // The comparison is written so that a zero, negative or NaN tick length gives 0 and never
    // reaches the division.
    const float tick = GuiHost::Get()->GetTickLength();
    if (!(tick > 0.0f))
        return 0;
    // Fractions are dropped: 0.15 s at a tick of 0.0625 s is 2.4, stored as 2. A duration shorter
    // than one tick becomes 0. Going through int64 keeps a large quotient defined before the cut,
    // which keeps the low 16 bits: 70000 ticks become 4464.
    return static_cast<uint16>(static_cast<int64>(seconds / tick));
}

bool StdValues::Load()
{
    const GuiHost& application = *GuiHost::Get();
    const WString general = u"menucontrollers";
    const WString resolution = general + u"\\" + ToWString(application.GetScreenWidth()) + u"x" +
        ToWString(application.GetScreenHeight());
    const WString name = u"stdvalues";
    WString folder;
    // Only one object is read, the folders are not merged. A key missing from the resolution's
    // object, such as the one in menucontrollers\1024x768, keeps its present value even if the
    // general object has it.
    if (Config::Exists(name, resolution))
        folder = resolution;
    else if (Config::Exists(name, general))
        folder = general;
    else
        return false;
    Config config(name, folder);

    for (const FloatKey& row : kFloatKeys)
        ReadIfPresent(config, row.key, this->*row.field);
    for (const ColourKey& row : kColourKeys)
    {
        GuiColor& colour = this->*row.field;
        float* channels[4] = {&colour.r, &colour.g, &colour.b, &colour.a};
        // Channels are read one by one, so an object may change just the alpha of a colour and
        // keep its red, green and blue.
        for (int i = 0; i < 4; ++i)
            ReadIfPresent(config, row.keys[i], *channels[i]);
    }
    // The values are whole milliseconds in 16 bits, so 250 is 0.25 s and 65535 the largest.
    for (const MillisecondKey& row : kMillisecondKeys)
        if (config.HasValue<uint16>(row.key))
            this->*row.field = SecondsToTicks(static_cast<float>(config.GetValue<uint16>(row.key, nullptr, 0)) / 1000.0f);
    // Stored as narrow text and widened here. Alignment words are not checked; TextAlignmentFlags
    // turns an unknown one into its default.
    for (const TextKey& row : kTextKeys)
        if (config.HasValue<String>(row.key))
            this->*row.field = ToWide(config.GetValue<String>(row.key, nullptr, String()));
    // Taken as it stands, without the conversion from milliseconds that the durations above go
    // through.
    ReadIfPresent(config, "guiblinkinterval", m_uBlinkInterval);
    ReadIfPresent(config, "guifontsize", m_uFontSize);
    if (config.HasValue<NiPoint3>("guistartposmoveingin"))
    {
        const NiPoint3 start = config.GetValue<NiPoint3>("guistartposmoveingin", nullptr, NiPoint3());
        m_afStartPosMovingIn[0] = start.x;
        m_afStartPosMovingIn[1] = start.y;
        m_afStartPosMovingIn[2] = start.z;
    }
    return true;
}

uint32 StdValues::GetTextAlignmentFlags() const
{
    return TextAlignmentFlags(m_sTextAlignmentHor, m_sTextAlignmentVer, m_sTextAlignment);
}

uint32 TextAlignmentFlags(const WString& horizontal, const WString& vertical, const WString& clip)
{
    // One bit is picked from each of the three groups, so adding them is the same as combining
    // them. Any word not named here, including one in other letter case, falls to the last choice:
    // left, centred vertically, fit. For example "Right", "top", "noclip" gives alignLeft +
    // alignTop + alignNoClip.
    uint32 flags = horizontal == u"right" ? alignRight : horizontal == u"center" ? alignCenterHor : alignLeft;
    flags += vertical == u"top" ? alignTop : vertical == u"bottom" ? alignBottom : alignCenterVer;
    flags += clip == u"noclip" ? alignNoClip : alignFit;
    return flags;
}
} // namespace gui
