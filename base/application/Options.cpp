/*
 * Keeps the program's options as text and carries their values into the systems they control.
 * LoadSchema creates the entries with their defaults, and ReadConfigFile then lays the values of a
 * settings file over them. Applying is a separate step: ApplyOption looks an entry up, notes
 * whether it calls for a restart or a shader update, and converts its text for the system
 * concerned. Beside its current value an entry holds a committed one, to which RevertAndApplyAll
 * returns. The functions that fill value lists take them from the application's configuration, so
 * they have an effect only once the matching entries exist.
 */
#include "base/application/Options.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string_view>

#include "base/application/Application.h"
#include "base/application/OptionValues.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/ValueConversion.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/gui/ToolTip.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "platform/win32/Win32.h"

namespace
{
const char16_t* const kOptionsSource = u"Source\\Options";

// The stream reads a bool as a number here: "1" is true, while "0", the word "true" and an empty
// text give false.
bool ReadBool(const String& text)
{
    StringStream in(text);
    bool value = false;
    in >> value;
    return value;
}

// Takes the leading number and gives 0 for text that has none.
float ReadFloat(const String& text)
{
    StringStream in(text);
    float value = 0.0f;
    in >> value;
    return value;
}

uint32 ReadUnsigned(const String& text)
{
    StringStream in(text);
    uint32 value = 0;
    in >> value;
    return value;
}

// "4x" reads as 4.
String WithoutFirstX(String text)
{
    const std::size_t x = text.find('x');
    if (x != String::npos)
        text.erase(x, 1);
    return text;
}

// A volume option as a gain: positive values are divided by the option's range maximum.
float ScaledVolume(const OptionEntry& entry)
{
    // A value of 50 with a maximum of 100 becomes 0.5. Zero and negative values pass unchanged, as
    // does any value when the option has no positive maximum.
    float volume = ReadFloat(entry.value);
    if (volume > 0.0f && entry.rangeMaximum > 0)
        volume /= static_cast<float>(entry.rangeMaximum);
    return volume;
}

// A feature that is not allowed is neither set nor cleared. Callers that pass the state on
// therefore read it back with IsEnabled instead of using the option's own value.
void SetFeature(uint32 bit, bool on)
{
    GraphicSettings& settings = GetGraphicSettings();
    if (!(settings.m_uAllowedFeatures & bit))
        return;
    if (on)
        settings.m_uEnabledFeatures |= bit;
    else
        settings.m_uEnabledFeatures &= ~bit;
}

// Known options that applying leaves alone: those whose owning systems are not built yet,
// taken without effect until their systems come, and those their readers take themselves
// where they use them (the start-up's configuration read, the main menu, the shader cache).
constexpr std::string_view kAppliedElsewhere[] = {
    // awaiting their systems
    "LODFarDistance", "LODHideDistance", "LenseFlare", "Blooming", "DepthOfField", "VolumeLight",
    "NormalMapping", "GroundWireframe", "WaterReflection", "Fur", "LODShader", "HighLightType",
    // read where they are used
    "GraphicQuality", "Fullscreen", "Antialiasing", "Createbbtextures", "CreateAvatarScene", "LivingMenu",
    "Debug", "taskswitchlocked", "EventLog", "Record", "Replay", "Client", "NoPreload", "NoNPC", "Manenabled",
    "Speedtreewindusage", "Mirrorhidedistfactor", "Mirrorobjminsize", "Mirrordrawenvironmentanimals",
    "CullShadowBySize", "ShaderCompiler"};

// Lets ApplyKnownOption accept these names without doing anything, so that ApplyOption does not
// report them as unknown. The comparison heeds case.
bool IsAppliedElsewhere(const String& name)
{
    return std::find(std::begin(kAppliedElsewhere), std::end(kAppliedElsewhere), std::string_view(name)) !=
           std::end(kAppliedElsewhere);
}

// folder\name; a bare name when there is no folder.
WString JoinPath(const WString& folder, const WString& name)
{
    return folder.empty() ? name : folder + u"\\" + name;
}

// The exterior area's pieces the options switch.
struct ExteriorOption
{
    std::string_view name;
    // The setters share one signature, so a further piece needs only another row in the table
    // below.
    void (CExteriorAreaImpl::*setter)(bool);
};
constexpr ExteriorOption kExteriorOptions[] = {{"Clouds", &CExteriorAreaImpl::SetCloudsEnabled},
                                               {"Panorama", &CExteriorAreaImpl::SetPanoramaEnabled},
                                               {"Skydome", &CExteriorAreaImpl::SetSkydomeEnabled},
                                               {"ExtAreaGroundEnabled", &CExteriorAreaImpl::SetGroundEnabled}};

// Shadows brought up again at the new detail, once the graphics system is there.
void RefreshShadows()
{
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->ApplyShadowDetail();
}

// Applies one option; false when its name is none the store knows how to apply.
bool ApplyKnownOption(Options& options, const OptionEntry& entry)
{
    // Names are compared exactly, case included, whereas several of the values below are lowered
    // first.
    const String& name = entry.name;
    const String& value = entry.value;
    GraphicSettings& settings = GetGraphicSettings();

    for (const ExteriorOption& option : kExteriorOptions)
        if (option.name == name)
        {
            (EXTERIORAREA()->*option.setter)(ReadBool(value));
            return true;
        }

    if (name == "Musicvolume")
    {
        // One scaled gain serves both the stored percentage and the audio system, so the two
        // cannot drift apart.
        const float volume = ScaledVolume(entry);
        MusicVolumePercent = VolumeToPercent(volume);
        AUDIOSYSTEM()->ApplyMusicVolume(volume);
    }
    else if (name == "Soundvolume")
        AUDIOSYSTEM()->SetSoundVolume(ScaledVolume(entry));
    else if (name == "Speechvolume")
        AUDIOSYSTEM()->SetSpeechVolume(ScaledVolume(entry));
    else if (name == "TextureFilter")
        settings.textureFilter = TextureFilterFromName(value);
    else if (name == "ShadowDetail")
    {
        // "high" counts only where shadow mapping is allowed; without it the option falls back to
        // 1, like any text other than "low".
        const String lower = ToLowerAZ(value);
        if (lower == "high" && (settings.m_uAllowedFeatures & kFeatureShadowMapping))
            settings.shadowDetail = 2;
        else if (lower == "low")
            settings.shadowDetail = 0;
        else
            settings.shadowDetail = 1;
        RefreshShadows();
    }
    else if (name == "Shadow")
    {
        // The system offers a toggle rather than a setter, so it is called only when the wanted
        // state differs from the present one; otherwise applying the same value twice would flip
        // the shadow.
        if (GraphicSystemImpl::Exists() && ReadBool(value) != GRAPHICSYSTEM()->m_bShadowOption)
            GRAPHICSYSTEM()->ToggleShadow();
    }
    else if (name == "Tooltip")
        TOOLTIP()->SetEnabled(ReadBool(value));
    else if (name == "TooltipDelay")
    {
        // Turns the delay into whole ticks: 0.5 at a tick interval of 0.25 gives 2. With an
        // interval of 0 the delay becomes 0 and the division is avoided.
        const float tick = EVENTSYSTEM()->GetTickInterval();
        const float ticks = tick > 0.0f ? ReadFloat(value) / tick : 0.0f;
        TOOLTIP()->SetDelay(static_cast<uint16>(static_cast<uint32>(std::clamp(ticks, 0.0f, 4294967295.0f))));
    }
    else if (name == "AlphaBlendGrass")
    {
        // The plant system gets the state that results, so grass blending stays off when the
        // feature is not allowed, even if the option says 1.
        SetFeature(kFeatureAlphaGrass, ReadBool(value));
        PLANTSYSTEM()->SetAlphaBlended(settings.IsEnabled(kFeatureAlphaGrass));
    }
    else if (name == "Grass")
    {
        SetFeature(kFeaturePlants, ReadBool(value));
        PLANTSYSTEM()->SetShowPlants(settings.IsEnabled(kFeaturePlants));
    }
    else if (name == "Grassanimation")
    {
        SetFeature(kFeaturePlantAnimation, ReadBool(value));
        PLANTSYSTEM()->SetAnimated(settings.IsEnabled(kFeaturePlantAnimation));
    }
    else if (name == "Batchrendering")
        settings.batchRendering = ReadBool(value);
    else if (name == "Icons")
        SetFeature(kFeatureIcons, ReadBool(value));
    else if (name == "ScreenResolution")
        options.FillAntialiasingValues();
    else if (name == "AnisotropicFilter")
        settings.anisotropy = ReadUnsigned(WithoutFirstX(value));
    else if (name == "Logging")
        ERRORLOG()->SetConsoleLog(ReadBool(value));
    else if (name == "FurQuality")
    {
        const String lower = ToLowerAZ(value);
        settings.furQuality = lower == "low" ? 1 : lower == "high" ? 10 : 5;
    }
    else if (name == "TimeScale")
    {
        if (Application* application = GetApplication())
            application->m_fTimeScale = ReadFloat(value);
    }
    else if (name == "TerrainResolution")
    {
        // Remembered because the setting is overwritten before the ground is asked. If the ground
        // refuses, the old value returns and the shadows need no refresh.
        const uint16 previous = settings.terrainResolution;
        settings.terrainResolution = static_cast<uint16>(ReadUnsigned(value));
        // A ground that cannot take the new resolution keeps the old one.
        if (GroundViewer::Exists() && GROUNDVIEWER()->IsInitialized() &&
            !GROUNDVIEWER()->SetSubdivision(settings.terrainResolution))
            settings.terrainResolution = previous;
        else
            RefreshShadows();
    }
    else if (name == "Deepseaeffect")
    {
        // Stored even while there is no ground viewer; only the direct call depends on one.
        settings.deepSeaEffect = ReadBool(value);
        if (GroundViewer::Exists())
            GROUNDVIEWER()->SetDeepSeaEffectEnabled(settings.deepSeaEffect);
    }
    else if (name == "WeatherParticle")
        WEATHERSYSTEM()->SetShowParticles(ReadBool(value));
    else if (name == "BinaryShaders")
        settings.binaryShaders = ReadBool(value);
    else if (name == "TextureQuality")
    {
        // Any text other than "medium" and "low" selects 0.
        const String lower = ToLowerAZ(value);
        settings.textureQuality = lower == "medium" ? 1 : lower == "low" ? 2 : 0;
    }
    else if (name == "MirrorTextureSize")
        settings.mirrorTextureSize = static_cast<uint16>(ReadUnsigned(value));
    else if (name == "ShadowTextureSize")
        settings.shadowTextureSize = static_cast<uint16>(ReadUnsigned(value));
    else if (name == "PreloadAnimations")
        GRAPHICDATA()->SetPreloadAnimations(ReadBool(value));
    else if (name == "AutoSave")
    {
        const String lower = ToLowerAZ(value);
        // "none" and text without a number both give 0 minutes.
        const uint32 minutes = lower == "none" ? 0 : ReadUnsigned(lower);
        if (Application* application = GetApplication())
            application->SetAutoSave(minutes);
    }
    else if (!IsAppliedElsewhere(name))
        return false;
    // Also reached by names that are known but left alone here; false is kept for names nobody
    // knows.
    return true;
}

// Whether a loaded settings file holds settings: at least one key, and no control
// characters in its keys and values, which no settings file of ours has (random bytes do).
bool HoldsSettings(IniFile& file)
{
    const auto isText = [](const String& text) {
        // Bytes above 0x7F are negative where char is signed. Without the test for c >= 0 they
        // would pass for control characters, and a file with accented letters would be refused.
        return std::none_of(text.begin(), text.end(),
                            [](char c) { return (c >= 0 && c < 0x20) || c == 0x7F; });
    };
    file.SetSection("");
    String key;
    bool any = false;
    while (file.NextKey(key))
    {
        const IniFile::ItemList& items = file.GetItems();
        // One damaged key or item is enough to refuse the whole file, so its values are never
        // taken in part.
        if (!isText(key) || !std::all_of(items.begin(), items.end(), isText))
            return false;
        any = true;
    }
    // A file without keys counts as holding no settings, and callers treat it like one that cannot
    // be read.
    return any;
}

// Loads a settings file that holds settings; false when it is missing or cannot be read.
bool OpenSettingsFile(IniFile& file, const WString& path)
{
    return file.Open(path, false, false, false) && HoldsSettings(file);
}

// The value read for entry under key, in the form its option takes; a value that does not
// suit the option gives way to its default, with a record naming the file and the key.
void TakeSettingsValue(OptionEntry& entry, const String& text, const WString& path, const String& key)
{
    if (std::optional<String> value = SuitedOptionValue(entry, text))
    {
        // The suited form may differ from the text read: "HIGH" is stored as "high" if the
        // option's list spells it so.
        entry.value = *value;
        return;
    }
    ErrorAt(kOptionsSource, __LINE__)
        ->ConsoleFormat(u"#: # = '#' does not suit the option, its default '#' is used", path, key, text,
                        entry.defaultValue);
    // Falls back to the schema's default, not to the value the entry had before the file was read.
    entry.value = entry.defaultValue;
}
} // namespace

Options* OPTIONS()
{
    return Options::Instance();
}

// Sets up the entries and their values but applies none of them. The user's own file comes first;
// if it gives nothing, a preset from the init folders is read and saved as the user's file. The
// schema has to be loaded before either, since reading a file only fills entries that exist.
bool Options::Initialize(const WStringList& initFolders)
{
    m_sUserSettingsFolder = GetUserFolder(kUserFolderSettings, false);
    m_sDataConfigFolder = initFolders.empty() ? WString() : initFolders.front() + u"\\config";
    if (initFolders.empty())
        m_entries.clear();
    else if (!LoadSchema(initFolders.front() + u"\\options.ini"))
        ErrorAt(kOptionsSource, __LINE__)
            ->ErrorFormat(u"The option schema # could not be read; every option is missing.",
                          initFolders.front() + u"\\options.ini");
    m_sConfigFileName = u"config.ini";

    // A failed read changes no entry, so the values are still the schema's defaults in the branch
    // below.
    if (!ReadConfigFile(m_sUserSettingsFolder, m_sConfigFileName))
    {
        // The preset is named after the default quality: a value of "Medium" leads to Medium.ini.
        const WString preset = GetValueW("GraphicQuality") + u".ini";
        for (const WString& folder : initFolders)
        {
            // Ends on the folder whose preset was read, or on the last one tried when none could
            // be.
            m_sDataConfigFolder = folder + u"\\config";
            if (ReadConfigFile(m_sDataConfigFolder, preset))
                break;
        }
        // A folder in the file's place takes no file; reading has said so already.
        if (!win32::FolderExists(JoinPath(m_sUserSettingsFolder, m_sConfigFileName)))
            WriteConfigFile(m_sConfigFileName);
    }
    // True even when the schema could not be read; that is only logged, and the store then has no
    // entries.
    return true;
}

// Makes one entry per section and ignores keys it does not know. The old entries go first, so
// after a failure the store is empty and earlier pointers from FindOption are no longer valid.
bool Options::LoadSchema(const WString& path)
{
    m_entries.clear();
    IniFile schema(true);
    if (!schema.Open(path, false, true, false))
        return false;

    String section;
    while (schema.NextSection(section))
    {
        OptionEntry entry;
        entry.name = section;
        String key;
        while (schema.NextKey(key))
        {
            // Separates the two ends of ValueRange: items 0 and 100 give minimum 0 and maximum
            // 100, while a single item sets the minimum alone. It starts anew with every key.
            bool firstOfKey = true;
            for (const String& item : schema.GetItems())
            {
                // The default also fills the current and the committed value, so a revert before
                // any commit has something to return to. For NeedRestart and NeedShaderUpdate the
                // presence of an item counts, whatever its text.
                if (key == "Ordner")
                    entry.folder = item;
                else if (key == "Defaultvalue")
                    entry.value = entry.committedValue = entry.defaultValue = item;
                else if (key == "Values")
                    entry.values.push_back(item);
                else if (key == "GUIElement")
                    entry.guiElement = item;
                else if (key == "NeedRestart")
                    entry.needsRestart = true;
                else if (key == "NeedShaderUpdate")
                    entry.needsShaderUpdate = true;
                else if (key == "ValueRange")
                    (firstOfKey ? entry.rangeMinimum : entry.rangeMaximum) = FromString<int32>(item);
                else if (key == "SortIndex")
                    entry.sortIndex = FromString<int32>(item);
                firstOfKey = false;
            }
        }
        m_entries.push_back(std::move(entry));
    }
    // Entries with equal sort indexes come out in no particular order, as std::sort does not keep
    // the order of equals.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const OptionEntry& a, const OptionEntry& b) { return a.sortIndex < b.sortIndex; });
    return true;
}

// Null for an unknown name; case counts. The pointer leads into the entry vector and holds until
// the schema is loaded again.
const OptionEntry* Options::FindOption(const String& name) const
{
    for (const OptionEntry& entry : m_entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

OptionEntry* Options::FindOption(const String& name)
{
    // Shares the search of the const overload; casting const away is allowed because this object
    // is not const here.
    return const_cast<OptionEntry*>(static_cast<const Options*>(this)->FindOption(name));
}

WString Options::GetValueW(const String& name) const
{
    const OptionEntry* entry = FindOption(name);
    // An unknown option and one with an empty value look the same to the caller.
    return entry ? ToWide(entry->value) : WString();
}

bool Options::GetBool(const String& name) const
{
    const OptionEntry* option = FindOption(name);
    if (!option)
        return false;
    // Reads by the same rule as ReadBool, so the word "true" counts as false.
    StringStream in(option->value);
    bool value = false;
    in >> value;
    return value;
}

void Options::ApplyOption(const String& name)
{
    const OptionEntry* entry = FindOption(name);
    if (!entry)
        return;
    // Both flags only accumulate: a later option that needs neither does not take back what an
    // earlier one asked for.
    m_bNeedsRestart = m_bNeedsRestart || entry->needsRestart;
    m_bNeedsShaderUpdate = m_bNeedsShaderUpdate || entry->needsShaderUpdate;
    if (!ApplyKnownOption(*this, *entry))
        ErrorAt(kOptionsSource, 847)->ConsoleFormat(u"Unknown Option: #, was tried to set", name);
}

// Makes the current values the ones RevertAndApplyAll returns to; nothing is applied or saved.
void Options::CommitAll()
{
    for (OptionEntry& entry : m_entries)
        entry.committedValue = entry.value;
}

void Options::RevertAndApplyAll()
{
    // By index: applying an option may rebuild value lists, never the entries themselves.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        // Restored before the call, because ApplyOption looks the entry up by name and uses its
        // current value.
        m_entries[i].value = m_entries[i].committedValue;
        ApplyOption(m_entries[i].name);
    }
}

void Options::ApplyAll()
{
    // Committing first makes the revert that follows change no value, so it only applies every
    // option.
    CommitAll();
    RevertAndApplyAll();
    // Comes last, since applying raises the restart and shader flags again for options that carry
    // them.
    ClearPending();
}

// Overlays the file's values on the entries; an option without a key in the file keeps its value.
// Neither applies nor commits, so callers follow up with ApplyAll or ApplyOption for the values to
// take effect.
bool Options::ReadConfigFile(const WString& folder, const WString& fileName)
{
    const WString path = JoinPath(folder, fileName);
    IniFile file(false);
    if (!OpenSettingsFile(file, path))
    {
        // A missing file, as on a first start, is passed over in silence. Only something that
        // stands at the path and yields no settings is reported.
        if (win32::FileExists(path) || win32::FolderExists(path))
            ErrorAt(kOptionsSource, __LINE__)
                ->ConsoleFormat(u"# cannot be read, the default settings are used", path);
        return false;
    }
    for (OptionEntry& entry : m_entries)
    {
        // Settings files use lowered keys, as WriteConfigFile writes them, and only the first item
        // of a key is read.
        const String key = ToLowerAZ(entry.name);
        if (file.SetKey(key))
            TakeSettingsValue(entry, file.GetItem(0), path, key);
    }
    return true;
}

// Keeps out values that would not survive a round trip: "a,b" would come back as "a", since only
// the first item is read. The length of 6 is given explicitly so that the closing NUL belongs to
// the set.
bool Options::IsStorableValue(const String& value)
{
    // The reader splits at ",", cuts at "//", drops quotes and tabs and ends a line or
    // the whole text at a line break or NUL.
    return value.find_first_of(std::string_view(",\"\t\r\n\0", 6)) == String::npos &&
           value.find("//") == String::npos;
}

// Starts from the existing file where it can be read, so keys that belong to no option survive the
// save. The result is false when saving failed or when any option had to be left out.
bool Options::WriteConfigFile(const WString& fileName)
{
    const WString path = JoinPath(m_sUserSettingsFolder, fileName);
    // A file that cannot be read is written anew, keeping nothing of it.
    IniFile existing(false);
    IniFile fresh(false);
    IniFile& file = OpenSettingsFile(existing, path) ? existing : fresh;
    bool allStored = true;
    for (const OptionEntry& entry : m_entries)
    {
        if (!IsStorableValue(entry.value))
        {
            ErrorAt(kOptionsSource, __LINE__)
                ->ErrorFormat(u"Option # not saved: its value # cannot be stored", entry.name, entry.value);
            allStored = false;
            // The other options are still written, and a value the file already holds for this one
            // stays as it is.
            continue;
        }
        if (!file.AddKey(ToLowerAZ(entry.name)))
            continue;
        IniFile::ItemList& items = file.GetItems();
        // Old items are dropped first, so the key ends up with exactly one value.
        items.clear();
        items.push_back(entry.value);
    }
    if (!file.Save(path, true))
    {
        ErrorAt(kOptionsSource, __LINE__)->ErrorFormat(u"The settings could not be saved to #", path);
        return false;
    }
    // The file may have been written and this still be false, when a value could not be stored.
    return allStored;
}

bool Options::LoadUserConfig()
{
    // Uses the standard file name when Initialize has not set one yet.
    return ReadConfigFile(m_sUserSettingsFolder,
                          m_sConfigFileName.empty() ? WString(u"config.ini") : m_sConfigFileName);
}

bool Options::SaveUserConfig()
{
    return WriteConfigFile(u"config.ini");
}

// Rebuilds the list from the application's resolutions; without an application the old list stays.
void Options::FillResolutionValues()
{
    const Application* application = GetApplication();
    OptionEntry* option = FindOption("ScreenResolution");
    if (!application || !option)
        return;
    option->values.clear();
    for (const Resolution& resolution : application->m_config.m_resolutions)
    {
        const String text = ToString(resolution.width) + "x" + ToString(resolution.height);
        option->values.push_back(text);
        // The selection follows only an exact match of text, such as "1920x1080";
        // FillAntialiasingValues depends on it.
        if (text == option->value)
            option->selectedResolution = resolution;
    }
}

void Options::FillAnisotropicFilterValues()
{
    OptionEntry* option = FindOption("AnisotropicFilter");
    if (!option)
        return;
    option->values.clear();
    const Application* application = GetApplication();
    uint32 maximum = application ? application->m_config.m_uMaxAnisotropy : 1;
    // A reported maximum of 0 still leaves the choice "1x".
    maximum = std::max<uint32>(maximum, 1);
    // Doubles from 1: a maximum of 16 gives 1x, 2x, 4x, 8x and 16x, one of 6 stops at 4x. The test
    // for 0 ends the loop when doubling overflows, which would otherwise run forever for a maximum
    // of 2^31 or more.
    for (uint32 n = 1; n <= maximum && n != 0; n *= 2)
        option->values.push_back(ToString(n) + "x");
}

// The choices depend on the chosen resolution, which is why applying ScreenResolution calls this
// as well.
void Options::FillAntialiasingValues()
{
    OptionEntry* option = FindOption("Antialiasing");
    if (!option)
        return;
    option->values.clear();
    // Must run before the selection is read below, as it brings selectedResolution in line with
    // the current value. It adds no entries, so the option pointer stays valid.
    FillResolutionValues();
    const OptionEntry* resolution = FindOption("ScreenResolution");
    // Without a selected resolution the list is left empty.
    if (!resolution || !resolution->selectedResolution)
        return;
    for (int32 type : resolution->selectedResolution->multisampleTypes)
        option->values.push_back(MultisampleName(type));
}
