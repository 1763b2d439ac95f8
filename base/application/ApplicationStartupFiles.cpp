// The application's start-up files: the special-flag files, the start-up definition, the
// user folders and the configuration read from the options.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <sstream>

#include "base/application/Application.h"
#include "base/application/ApplicationErrors.h"
#include "base/graphics/GraphicSettings.h"
#include "base/application/IniReaders.h"
#include "base/application/Options.h"
#include "base/application/SystemCheck.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/ValueConversion.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/IniFile.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "engine/dx9renderer/NiDX9AdapterList.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Window32.h"

namespace
{
// Turns the start-up's files and options into the application's settings. ReadSpecialFlags
// collects flag bits from a config.ini, ReadVersionDef takes the language, folder lists and start
// state from the module's .def file and sets up the user folders, and LoadConfigFile fills
// AppConfig and the shared graphic settings from the options. They build on one another: a flag
// decides between per-user and shared folders, and the definition's folder lists feed the
// configuration. KeepFailedStartLog repeats the folder set-up for a start that ended before a log
// folder was set.
struct FlagKey
{
    const char* key;
    uint32 bit;
};
// Matched in this order; the developer keys come from the start-up definition and are
// tried after these and before "qv2statistics".
constexpr FlagKey kFixedFlags[] = {
    {"noaudio", kFlagNoAudio},         {"novideo", kFlagNoVideo}, {"nocompression", kFlagNoCompression},
    {"nousersplit", kFlagNoUserSplit}, {"nosync", kFlagNoSync},   {"server", kFlagServer},
};
// Paired by position with the items of "developerkeys": the first key gives the first bit, and a
// fourth key would have no bit and is ignored.
constexpr uint32 kDeveloperKeyBits[] = {kFlagDeveloperA, kFlagDeveloperB, kFlagGameDeveloper};

// Returns the bit for a key, or 0 for an unknown one, which changes nothing when the caller ORs it
// in. The first match wins, so a developer key spelled "server" would still give kFlagServer.
uint32 FlagBit(const String& key, const STDvector<String>& developerKeys)
{
    for (const FlagKey& flag : kFixedFlags)
        if (key == flag.key)
            return flag.bit;
    for (std::size_t i = 0; i < developerKeys.size() && i < std::size(kDeveloperKeyBits); ++i)
        if (!developerKeys[i].empty() && key == developerKeys[i])
            return kDeveloperKeyBits[i];
    if (key == "qv2statistics")
        return kFlagAirplaneStatistics;
    return 0;
}

void DefinitionMessage(const WString& text)
{
    win32::MessageBox(text, u"Version.Def", win32::MB_OK);
}

const OptionEntry* Option(const char* name)
{
    return OPTIONS()->FindOption(name);
}

// The option's value; empty when it is missing.
String OptionText(const char* name)
{
    // A missing option and an empty one look the same to callers; code that must tell them apart
    // uses FindOption, as LoadConfigFile does for "Logging".
    const OptionEntry* option = Option(name);
    return option ? option->value : String();
}

// "0" and "1" as a stream reads them; a missing option is false.
bool OptionStreamBool(const char* name)
{
    // The stream expects a number, so the word "true" gives false here. An empty text leaves the
    // initial false in place.
    StringStream in(OptionText(name));
    bool value = false;
    in >> value;
    return value;
}

// Sets the enabled bit from the option while the bit is supported.
void EnableFeatureFromOption(GraphicSettings& settings, uint32 bit, const char* option)
{
    // An option cannot switch on what is not supported: without the allowed bit the call does
    // nothing. SupportFeature therefore has to run before it for the same bit.
    if (!(settings.m_uAllowedFeatures & bit))
        return;
    if (FromString<bool>(OptionText(option)))
        settings.m_uEnabledFeatures |= bit;
    else
        settings.m_uEnabledFeatures &= ~bit;
}

void SupportFeature(GraphicSettings& settings, uint32 bit, bool enable)
{
    // Marks the feature as supported. With enable false an enabled bit that is already set stays
    // set; it is not cleared here.
    settings.m_uAllowedFeatures |= bit;
    if (enable)
        settings.m_uEnabledFeatures |= bit;
}

// "#" placeholders filled in order.
WString FillPlaceholders(WString text, std::initializer_list<WString> values)
{
    // Each round replaces the first "#" still in the text, so the order of the values is the order
    // of the marks. "# / #" with 1.1 and 2.0 becomes "1.1 / #", then "1.1 / 2.0". A value that
    // itself held a "#" would catch the next one.
    for (const WString& value : values)
        ReplaceFirst(text, u"#", value);
    return text;
}
} // namespace

void Application::ReadDeveloperKeys()
{
    // Set before the file is opened, so a missing definition or key also counts as read: the list
    // stays empty and ReadSpecialFlags does not try again.
    m_bDeveloperKeysRead = true;
    m_developerKeys.clear();
    IniFile definition(false);
    if (definition.Open(m_sModuleName + u".def", false, false, false) && definition.SetKey("developerkeys"))
        m_developerKeys = definition.GetItems();
}

// Adds the flags of one file to those already set, so the user's file, read second, cannot take
// back a bit from the first. A missing file is no error and leaves the flags unchanged.
void Application::ReadSpecialFlags(const WString& path)
{
    IniFile file(false);
    if (!file.Open(path, false, false, false))
    {
        // The flags are optional, but something in their place that cannot be read is worth
        // a record: the start then goes on without them, so it is no error that ends it.
        if (win32::FileExists(path) || win32::FolderExists(path))
            At(__LINE__)->Console(path + u" cannot be opened");
        return;
    }
    if (!m_bDeveloperKeysRead)
        ReadDeveloperKeys();
    file.SetSection("");
    String key;
    while (file.NextKey(key))
        m_uSpecialFlags |= FlagBit(key, m_developerKeys);
    ReadGameSpecialFlags(file);
    // Repeated after each file that was read, because its keys may have changed the developer
    // mode.
    GRAPHICSYSTEM()->SetDeveloper(IsDeveloperMode());
}

// Reads the definition in an order that later parts rely on: names before user folders, folder
// lists before the indexes built from them. On a missing required entry it shows a message and
// returns false, with the members read so far left filled.
bool Application::ReadVersionDef()
{
    m_sVersionDefName = m_sModuleName + u".def";
    // The probe tells a missing file, which calls for a reinstall, from one that is there but
    // cannot be opened as a definition. It is closed before IniFile opens the same file.
    std::FILE* probe = win32::OpenRegularFile(m_sVersionDefName);
    if (!probe)
    {
        win32::MessageBox(m_sVersionDefName + u" not found! Please try to reinstall application " +
                              m_sModuleName + u".",
                          u"Error", win32::MB_OK);
        return false;
    }
    std::fclose(probe);

    m_pVersionDef = std::make_unique<IniFile>(false);
    IniFile& definition = *m_pVersionDef;
    if (!definition.Open(m_sVersionDefName, false, false, false))
    {
        DefinitionMessage(u"Version.def could not be opened!");
        return false;
    }

    if (!ReadIniFirstItem("lang", definition, m_sLanguage))
    {
        DefinitionMessage(u"entry \"lang\" not found");
        return false;
    }
    // The application name is optional. An empty one does not replace m_sName, and NameUserFolders
    // then falls back to the module name.
    if (ReadIniFirstItem("applicationname", definition, m_sApplicationName) && !m_sApplicationName.empty())
        m_sName = m_sApplicationName;
    ReadIniFirstItem("applicationversion", definition, m_sVersion);

    // Settled here for the whole method, before the user's own config.ini is read further down, so
    // that file cannot change the layout halfway through.
    const bool perUser = !HasSpecialFlag(kFlagNoUserSplit);
    if (perUser && !SetupUserFolders(true))
    {
        // Named as the user finds it, so that they can make it or free its place.
        const WString unmade = GetUnmadeUserFolder();
        DefinitionMessage(unmade.empty() ? WString(u"PathManager error")
                                         : u"PathManager error\nThe folder \"" +
                                               ToWString16(win32::DisplayPath(unmade)) + u"\" cannot be made.");
        return false;
    }

    struct RequiredList
    {
        const char* key;
        WStringList& folders;
        const char16_t* error;
    };
    // Reads the lists in the order given straight into the members and stops at the first one
    // missing, showing that list's message. Lists before it stay filled.
    const auto readRequired = [&definition](std::initializer_list<RequiredList> lists)
    {
        for (const RequiredList& list : lists)
            if (!ReadIniList(list.key, definition, list.folders))
            {
                DefinitionMessage(list.error);
                return false;
            }
        return true;
    };

    // The result is ignored because the ancestors are optional; without them TestDataFiles checks
    // just the application's own definition.
    ReadIniList("ancestorlist", definition, m_ancestors);
    if (!readRequired({{"initpath", m_initFolders, u"initpath error"},
                       {"castpath", m_castFolders, u"castpath error"},
                       {"audiopath", m_audioFolders, u"audiopath error"},
                       {"textpath", m_textFolders, u"textpath error"}}))
        return false;

    // An add-on folder in the user's application data is searched after the listed ones.
    String addOn;
    if (ReadIniFirstItem("dlcsubfolder", definition, addOn) && !addOn.empty())
    {
        const WString appData = GetRoamingFolder();
        if (!appData.empty())
        {
            // An entry "Extra" adds Extra\init, Extra\cast, Extra\text and Extra\audio below the
            // application data folder. If that folder is unknown, the add-on is left out without
            // an error.
            const WString base = appData + u"\\" + ToWide(addOn) + u"\\";
            m_initFolders.push_back(base + u"init");
            m_castFolders.push_back(base + u"cast");
            m_textFolders.push_back(base + u"text");
            m_audioFolders.push_back(base + u"audio");
        }
    }

    bool developer = false;
    if (ReadIniBool("developer", definition, developer) && developer)
    {
        // Does the same as the third developer key. The bit is only ever added, so "developer" set
        // to false does not remove it.
        m_uSpecialFlags |= kFlagGameDeveloper;
        GRAPHICSYSTEM()->SetDeveloper(IsDeveloperMode());
    }

    // The per-user save folder is known since SetupUserFolders ran above. In the shared layout it
    // comes from "savepath", which must be read before SetupUserFolders(false) below, because
    // NameUserFolders needs its first entry.
    if (perUser)
        m_saveFolders = {GetUserFolder(kUserFolderSave, false)};
    else if (!readRequired({{"savepath", m_saveFolders, u"savepath error"}}))
        return false;

    if (!readRequired({{"levelpath", m_levelFolders, u"levelpath error"},
                       {"shaderpath", m_shaderFolders, u"shaderpath error"},
                       {"objectsetpath", m_objectSetFolders, u"objectsetpath error"}}))
        return false;

    // The user's file can be read only now that the user folders exist. In the shared layout there
    // is no second file, and the folders are set up here instead.
    if (perUser)
        ReadSpecialFlags(GetUserFolder(kUserFolderSettings, false) + u"\\config.ini");
    else if (!SetupUserFolders(false))
    {
        DefinitionMessage(u"PathManager init error");
        return false;
    }

    const struct
    {
        FileIndex& index;
        const WStringList& folders;
    } indexes[] = {{m_textIndex, m_textFolders},
                   {m_levelIndex, m_levelFolders},
                   {m_initIndex, m_initFolders},
                   {m_saveIndex, m_saveFolders}};
    // Built once the folder lists are final: the add-on's folders and the save folder are already
    // in, and a folder added to a list later would not be indexed.
    for (const auto& entry : indexes)
    {
        entry.index.SetFolders(entry.folders);
        entry.index.Build();
    }
    // Game objects find their init data files ("distance.ini") through it.
    GameObject::s_pDataFileIndex = &m_initIndex;

    ReadIniFirstItem("startstate", definition, m_sStartState);
    ReadIniFirstItem("startlevel", definition, m_sStartLevel);
    // The burn-in test runs only for a readable time above zero; an entry of 0 leaves it off.
    m_bBurnIn = ReadIniFloat("perftest_burn", definition, m_fBurnInTime) && m_fBurnInTime > 0.0f;

    At(__LINE__)->Console(u"Readed version def");
    return true;
}

// Sets the parts the user folders are named from, without making any folder. It returns false in
// one case: the shared layout before a save path has been read.
bool Application::NameUserFolders(bool perUser)
{
    WString company;
    WString name;
    if (perUser)
    {
        name = m_sApplicationName.empty() ? m_sModuleName : m_sApplicationName;
        // The definition may not be loaded yet when KeepFailedStartLog comes here after an early
        // failure, hence the null test.
        if (m_pVersionDef && m_pVersionDef->SetKey("companyname"))
            company = ToWide(m_pVersionDef->GetItem(0));
        SetUserFolderName(u"Log", kUserFolderLog);
        SetUserFolderName(u"Save", kUserFolderSave);
    }
    else
    {
        if (m_saveFolders.empty())
            return false;
        SetUserFolderName(u"Logging", kUserFolderLog);
        SetUserFolderName(m_saveFolders.front(), kUserFolderSave);
    }
    SetUserFolderName(u"Photoalbum", kUserFolderPhotoalbum);
    // In the shared layout company and name stay empty, so both parts become "." and add no folder
    // level of their own. The same happens per user to a missing company name.
    SetUserFolderName(company.empty() ? WString(u".") : company, kUserFolderCompany);
    SetUserFolderName(name.empty() ? WString(u".") : name, kUserFolderApplication);
    SetUserFolderName(u"Settings", kUserFolderSettings);
    SetUserFolderName(u"Screenshots", kUserFolderScreenshots);
    return true;
}

// Names the folders, makes them and then points the log there. A failure on the way leaves the log
// folder unset, which KeepFailedStartLog recognizes later.
bool Application::SetupUserFolders(bool perUser)
{
    // The shared folders keep the user's default permissions.
    if (!NameUserFolders(perUser) || !CreateUserFolders(perUser))
        return false;
    SetLogFolder(GetUserFolder(kUserFolderLog, true));
    return true;
}

void Application::KeepFailedStartLog()
{
    // Without the single-instance lock another copy may be writing those logs.
    if (!GetLogFolder().empty() || !m_bSingleInstance)
        return;
    // Runs the naming and making again, silently this time. In the shared layout it gives up if
    // the start ended before "savepath" was read.
    const bool perUser = !HasSpecialFlag(kFlagNoUserSplit);
    if (NameUserFolders(perUser) && CreateUserFolders(perUser))
        SetLogFolder(GetUserFolder(kUserFolderLog, true));
}

void Application::GetDisplaySize(uint32& width, uint32& height)
{
    // A negative value cast to an unsigned type would become a huge size (-1 turns into
    // 4294967295), so it is raised to 0 first.
    width = static_cast<uint32>(std::max(win32::GetSystemMetrics(win32::SM_CXSCREEN), 0));
    height = static_cast<uint32>(std::max(win32::GetSystemMetrics(win32::SM_CYSCREEN), 0));
}

// Stores the display size and collects the first adapter's modes that have the configured colour
// depth. Failures are logged but not returned: the display size is already stored, and modes added
// before a bad entry stay in the list.
void Application::ReadDisplayModes(AppConfig& config)
{
    GetDisplaySize(config.m_uDisplayWidth, config.m_uDisplayHeight);
    At(__LINE__)->Console(u"Init Resolutions: Getting GFX Description:");
    const NiDX9AdapterList* adapters = NiDX9Renderer::GetAdapterInfo();
    if (!adapters)
    {
        At(__LINE__)->Error(u"Could not get System Description");
        return;
    }
    const NiDX9AdapterDesc* adapter = adapters->GetAdapter(0);
    if (!adapter)
    {
        At(__LINE__)->Error(u"Could not get Adapter Description");
        return;
    }
    for (uint32 i = 0; i < adapter->GetModeCount(); ++i)
    {
        const NiDX9DisplayModeDesc* mode = adapter->GetMode(i);
        if (!mode)
        {
            At(__LINE__)->Error(u"Could not get DX9AdapterDesc::ModeDesc");
            return;
        }
        if (mode->m_iBitsPerPixel == config.m_iColorDepth)
            config.m_displayModes.push_back(Resolution{{}, mode->m_uiWidth, mode->m_uiHeight});
    }
}

// Fills the configuration in stages: display modes, options, graphic settings, then the limits set
// by display and hardware. It returns false only when the resolution data cannot be loaded; other
// shortcomings are corrected or reported and the start goes on.
bool Application::LoadConfigFile()
{
    AppConfig& config = m_config;
    At(__LINE__)->Console(u"reading supported resolutions from hardware");
    ReadDisplayModes(config);
    // Must follow ReadDisplayModes, which supplies the modes and the display size.
    config.KeepModesThatFit();

    At(__LINE__)->Console(u"reading ini data for config file");
    if (!config.LoadResolutions(m_initFolders))
    {
        At(__LINE__)->Error(u"Could not load ini data for config file");
        return false;
    }

    At(__LINE__)->Console(u"reading audio config");
    WStringList& audioFolders = AudioSystem::GetAudioFolderList();
    // The folders are appended to a shared list, here and for the graphic settings below, so
    // calling this method twice would list them twice.
    audioFolders.insert(audioFolders.end(), m_audioFolders.begin(), m_audioFolders.end());

    At(__LINE__)->Console(u"reading application config");
    config.m_bLogging = OptionStreamBool("Logging");
    // Without the option (no schema) the console log stays as the start-up switched it.
    if (OPTIONS()->FindOption("Logging"))
        ERROR()->SetConsoleLog(config.m_bLogging);
    config.m_bFullscreen = OptionStreamBool("Fullscreen");
    config.m_bDebug = OptionStreamBool("Debug");
    config.m_bTaskSwitchLocked = OptionStreamBool("taskswitchlocked");
    // Debug forces a window, and a window rules out the task switch lock, so the two tests must
    // stay in this order. Debug, Fullscreen and taskswitchlocked all at 1 end as a window without
    // the lock.
    if (config.m_bDebug)
        config.m_bFullscreen = false;
    ERROR()->SetDebugLog(config.m_bDebug);
    if (!config.m_bFullscreen)
        config.m_bTaskSwitchLocked = false;
    config.m_sTextureQuality = ToLowerAZ(ToWide(OptionText("TextureQuality")));
    config.m_sEventLog = ToWide(OptionText("EventLog"));
    config.m_sRecord = ToWide(OptionText("Record"));
    config.m_sReplay = ToWide(OptionText("Replay"));
    config.m_bManEnabled = FromString<bool>(OptionText("Manenabled"));
    config.m_bNoNPC = FromString<bool>(OptionText("NoNPC"));
    config.m_bNoPreload = FromString<bool>(OptionText("NoPreload"));
    const String resolution = OptionText("ScreenResolution");
    // "1280x720" splits at position 4 into 1280 and 720. Without an "x" the width and height
    // already in the configuration stay.
    const std::size_t x = resolution.find('x');
    if (x != String::npos)
    {
        config.m_iWidth = static_cast<int32>(FromString<uint32>(resolution.substr(0, x)));
        config.m_iHeight = static_cast<int32>(FromString<uint32>(resolution.substr(x + 1)));
    }
    // The option's name becomes a multisample type first and then the flag that the configuration
    // stores.
    config.m_iMultisample =
        static_cast<int32>(MultisampleFlag(MultisampleTypeFromName(OptionText("Antialiasing"))));

    At(__LINE__)->Console(u"reading graphic config");
    GraphicSettings& settings = GetGraphicSettings();
    settings.initFolders.insert(settings.initFolders.end(), m_initFolders.begin(), m_initFolders.end());
    settings.castFolders.insert(settings.castFolders.end(), m_castFolders.begin(), m_castFolders.end());
    settings.shaderFolders.insert(settings.shaderFolders.end(), m_shaderFolders.begin(),
                                  m_shaderFolders.end());
    settings.windUsageName = ToWide(OptionText("Speedtreewindusage"));
    settings.textureFilter = TextureFilterFromName(OptionText("TextureFilter"));
    // The "x" is removed wherever it stands, so "8x" and "x8" both give 8. The range is limited
    // further below: values under 2 become 1, and 32 would become 16.
    String anisotropy = OptionText("AnisotropicFilter");
    if (const std::size_t ax = anisotropy.find('x'); ax != String::npos)
        anisotropy.erase(ax, 1);
    settings.anisotropy = FromString<uint32>(anisotropy);
    const String shadowDetail = OptionText("ShadowDetail");
    // "High" gives 2 and "Low" gives 0; other texts, a missing option included, give the middle
    // value 1.
    settings.shadowDetail = shadowDetail == "High" ? 2 : shadowDetail == "Low" ? 0 : 1;
    // These two features do not depend on the shader version, so their allowed bits must already
    // be set when this method starts, or the options have no effect.
    EnableFeatureFromOption(settings, kFeatureBillboards, "Createbbtextures");
    EnableFeatureFromOption(settings, kFeatureIcons, "Icons");
    if (settings.anisotropy < 2)
        settings.anisotropy = 1;
    else if (settings.anisotropy > 16)
        settings.anisotropy = 16;
    if (settings.textureFilter > 2)
        settings.textureFilter = 2;

    At(__LINE__)->Console(u"Doing System Check");
    SystemCheck(config);
    // Without the adapter's description the check keeps any size: the display still bounds it.
    if (config.FitToDisplay())
        StoreChosenResolution(config);

    // Shader versions that are too low lead to a warning, not a failed start. The window mode set
    // here reaches m_bFullscreen at the end of the method.
    if (config.m_fVertexShaderVersion < 1.1f || config.m_fPixelShaderVersion < 1.1f)
    {
        config.m_bFullscreen = false;
        LANGUAGE()->SetFolder(u"Error");
        const WString caption = LANGUAGE()->GetEntry(u"Warning").textual;
        const WString text =
            FillPlaceholders(LANGUAGE()->GetEntry(u"ShaderRequirements").textual,
                             {ToWString(1.1f), ToWString(1.1f), ToWString(config.m_fVertexShaderVersion),
                              ToWString(config.m_fPixelShaderVersion)});
        win32::MessageBox(text, caption, win32::MB_OK);
    }
    if (config.m_fPixelShaderVersion >= 2.0f)
    {
        // For these features the support call comes first and the option second, because the
        // option is ignored while the allowed bit is missing. Post-processing, shader water and
        // shadow mapping have no option here and are switched on directly.
        SupportFeature(settings, kFeatureAlphaGrass, false);
        SupportFeature(settings, kFeatureNormalMapping, false);
        EnableFeatureFromOption(settings, kFeatureNormalMapping, "NormalMapping");
        SupportFeature(settings, kFeatureFur, false);
        EnableFeatureFromOption(settings, kFeatureFur, "Fur");
        SupportFeature(settings, kFeaturePostProcessing, true);
        SupportFeature(settings, kFeatureBloom, false);
        SupportFeature(settings, kFeatureDepthOfField, false);
        EnableFeatureFromOption(settings, kFeatureBloom, "Blooming");
        EnableFeatureFromOption(settings, kFeatureDepthOfField, "DepthOfField");
        SupportFeature(settings, kFeatureShaderWater, true);
        SupportFeature(settings, kFeatureShadowMapping, true);
    }
    // Comes on top of the block above: version 3.0 passes both tests, while 2.0 gets everything
    // but the volume light.
    if (config.m_fPixelShaderVersion >= 3.0f)
    {
        SupportFeature(settings, kFeatureVolumeLight, false);
        EnableFeatureFromOption(settings, kFeatureVolumeLight, "VolumeLight");
    }

    settings.mirrorHideDistFactor = FromString<float>(OptionText("Mirrorhidedistfactor"));
    settings.mirrorObjMinSize = FromString<float>(OptionText("Mirrorobjminsize"));
    settings.mirrorDrawEnvironmentAnimals = FromString<bool>(OptionText("Mirrordrawenvironmentanimals"));
    settings.cullShadowBySize = FromString<bool>(OptionText("CullShadowBySize"));
    settings.mirrorTextureSize = FromString<uint16>(OptionText("MirrorTextureSize"));
    settings.shadowTextureSize = FromString<uint16>(OptionText("ShadowTextureSize"));
    settings.vertexShaderVersion = config.m_fVertexShaderVersion;
    settings.pixelShaderVersion = config.m_fPixelShaderVersion;

    // Copied only now, because the debug option, the display's limits and the shader test may have
    // changed mode or size since the options were read.
    m_bFullscreen = config.m_bFullscreen;
    m_iClientWidth = config.m_iWidth;
    m_iClientHeight = config.m_iHeight;
    // In full screen the mouse is confined to the window's rectangle, given in screen coordinates.
    // If there is no window yet, or its rectangle cannot be read, the mouse stays free.
    if (m_bFullscreen && m_hWnd)
    {
        win32::RECT rect;
        if (win32::GetWindowRect(m_hWnd, rect))
            win32::ClipCursor(&rect);
    }
    return true;
}
