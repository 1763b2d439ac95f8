#pragma once
// The option store: the user-adjustable settings. Which options exist is data: the schema
// "options.ini" of the first init folder declares each one with its default, the values
// a settings window offers and whether a change needs a restart or a shader rebuild. The
// player's values live in "config.ini" of the user's settings folder, seeded on the first
// start from the quality preset that "GraphicQuality" names. A value read from a settings
// file that does not suit its option's declaration gives way to the option's default, with
// a record. Readers find an option by its exact name and convert the value text themselves,
// falling back to their own default when it is missing.
#include <optional>

#include "base/application/AppConfig.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

struct OptionEntry
{
    // The schema's section name, case kept.
    String name;
    String value;
    // The schema's "Defaultvalue": what a settings file's unsuitable value gives way to.
    String defaultValue;
    // The value last committed; the schema default until the first commit.
    String committedValue;
    // The settings window's page ("gfx" holds the graphics options).
    String folder;
    // What a settings window offers; the resolution, anisotropy and antialiasing lists
    // are rebuilt at run time.
    STDvector<String> values;
    // "On/Off", "Combo", "Scrollbar", "Inc/Dec" or "ClearLine".
    String guiElement;
    int32 rangeMinimum = 0;
    // Volumes are divided by it; 0 or less means the value is taken as it is.
    int32 rangeMaximum = 0;
    int32 sortIndex = 0;
    // For "ScreenResolution": a copy of the resolution whose text equals the value.
    std::optional<Resolution> selectedResolution;
    bool needsRestart = false;
    bool needsShaderUpdate = false;
};

class Options : public Singleton<Options>
{
public:
    // Reads the schema of the first init folder and the user's "config.ini"; without the
    // latter, or when it cannot be read, seeds the values from the quality preset and writes
    // a whole "config.ini" at once (unless a folder stands in its place). Always true.
    bool Initialize(const WStringList& initFolders);
    // Replaces the entries by the schema's sections, sorted by their "SortIndex". False
    // when the schema cannot be loaded (no option exists then).
    bool LoadSchema(const WString& path);

    // Exact, case-sensitive; null when absent.
    const OptionEntry* FindOption(const String& name) const;
    OptionEntry* FindOption(const String& name);
    // The current value widened; empty when the option is missing.
    WString GetValueW(const String& name) const;
    // The value read as a bool ("0" or "1"); false when the option is missing.
    bool GetBool(const String& name) const;

    // Pushes the current value into the system that owns the option and notes whether
    // the change needs a restart or a shader rebuild.
    void ApplyOption(const String& name);
    void CommitAll();
    void RevertAndApplyAll();
    // Commits and applies every option, then clears the pending flags.
    void ApplyAll();

    // Reads folder\fileName (keys are the lower-cased option names); false, changing
    // nothing, when it is missing or cannot be read (a folder, a file without keys or with
    // control characters in them), the latter with one record naming it. A value that does
    // not suit its option is recorded, naming its key, and the option takes its default.
    bool ReadConfigFile(const WString& folder, const WString& fileName);
    // Writes every current value into fileName in the user settings folder, keeping keys
    // that name no option when the file there can be read. A value that would not read
    // back as it is (a ",", "//", quote, tab or line break in it) is refused: its key keeps
    // what the file held, the refusal is logged and the result is false. A failed save is
    // logged too.
    bool WriteConfigFile(const WString& fileName);
    bool LoadUserConfig();
    bool SaveUserConfig();

    // The value lists of "ScreenResolution", "AnisotropicFilter" and "Antialiasing".
    void FillResolutionValues();
    void FillAnisotropicFilterValues();
    void FillAntialiasingValues();

    // Whether a value survives a write and a read of "config.ini" unchanged.
    static bool IsStorableValue(const String& value);

    STDvector<OptionEntry> m_entries;
    WString m_sConfigFileName;
    // Where "config.ini" is: the user's folder "Settings".
    WString m_sUserSettingsFolder;
    // An init folder's "config", where the quality presets are.
    WString m_sDataConfigFolder;
    // Pending after ApplyOption until ApplyAll or the settings window clears them: both on a
    // cancel, the shader update's once the shaders are rebuilt.
    void ClearPending()
    {
        m_bNeedsRestart = false;
        m_bNeedsShaderUpdate = false;
    }
    void ClearPendingShaderUpdate() { m_bNeedsShaderUpdate = false; }
    bool m_bNeedsRestart = false;
    bool m_bNeedsShaderUpdate = false;
};

Options* OPTIONS();
