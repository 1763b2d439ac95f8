/*
 * Moves a location's graphic settings between an XML block and the running systems: exterior area,
 * sun, water, post-processing and a few switches. Load and Save walk the same tag tables, so a row
 * added to a table is handled in both directions. Loading mostly replaces a missing value by a
 * default, while saving stops at the first failed write. The sun needs extra care, since the
 * weather blends its colours at run time: the loaded colours are kept aside and saved in place of
 * the blended ones. Light sets store the sun and the weather data in a file of their own.
 */
#include "game/terrain/GraphicSystemData.h"

#include <cmath>
#include <iterator>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/PostProcessSettings.h"
#include "base/graphics/WaterSettings.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "game/terrain/AppTerrain.h"

namespace
{
// The block's names of the water parameters, in the order of WaterSettings::Parameter.
constexpr const char* kWaterTags[WaterSettings::kParameterCount] = {
    "wateralpha",   "waterpower",    "watergloss",    "waterpowervi",  "waterglossvi", "waterbms",
    "waterbmr",     "waterhl",       "nrm0texscale",  "nrm0mixfactor", "nrm1texscale", "nrm1mixfactor",
    "nrmbumpstr",   "reflectscale",  "refractscale",  "reflectzero",   "reflectone"};

// The first index is the motion, the second its axis, x before y.
constexpr const char* kMotionTags[2][2] = {{"watermove0_x", "watermove0_y"}, {"watermove1_x", "watermove1_y"}};

// One value of a post-process quality block: a float row or the one bool row.
struct PostProcessRow
{
    const char* tag;
    // Exactly one of the two member pointers is set in a row. The readers test this one and take
    // the bool array when it is null.
    float (PostProcessSettings::*values)[PostProcessSettings::kLevels];
    bool (PostProcessSettings::*flags)[PostProcessSettings::kLevels];
};
constexpr PostProcessRow kPostProcessRows[] = {
    {"luminance", &PostProcessSettings::m_afLuminance, nullptr},
    {"contrast", &PostProcessSettings::m_afContrast, nullptr},
    {"brightness", &PostProcessSettings::m_afBrightness, nullptr},
    {"threshold", &PostProcessSettings::m_afThreshold, nullptr},
    {"coloffset", &PostProcessSettings::m_afColorOffset, nullptr},
    {"doffocusdist", &PostProcessSettings::m_afDofFocusDistance, nullptr},
    {"doffocusarea", &PostProcessSettings::m_afDofFocusArea, nullptr},
    {"dofnearfading", &PostProcessSettings::m_afDofNearFade, nullptr},
    {"doffarfading", &PostProcessSettings::m_afDofFarFade, nullptr},
    {"dofmaxblur", &PostProcessSettings::m_afDofMaxBlur, nullptr},
    {"dofdoubleblur", nullptr, &PostProcessSettings::m_abDofDoubleBlur},
    {"grdensity", &PostProcessSettings::m_afGrDensity, nullptr},
    {"grweight", &PostProcessSettings::m_afGrWeight, nullptr},
    {"grdecay", &PostProcessSettings::m_afGrDecay, nullptr},
    {"grexposure", &PostProcessSettings::m_afGrExposure, nullptr},
};

// One float of the sun: a component of its ambient or diffuse colour or of its rotation.
struct LightRow
{
    const char* tag;
    HashKey key;
    // Selects red, green, blue for a colour or x, y, z for the rotation, counted from 0.
    int32 component;
};
// The colour rows must stay in front of the rotation rows: a row's index also serves as its index
// in LoadedLightColors::values.
const LightRow kLightRows[] = {
    {"ambient_red", AMBIENT, 0}, {"ambient_green", AMBIENT, 1}, {"ambient_blue", AMBIENT, 2},
    {"diffuse_red", DIFFUSE, 0}, {"diffuse_green", DIFFUSE, 1}, {"diffuse_blue", DIFFUSE, 2},
    {"rotate_x", ROTATION, 0},   {"rotate_y", ROTATION, 1},     {"rotate_z", ROTATION, 2},
};

// Must equal the number of colour rows at the head of the table, because it sizes the stored array
// and separates colours from rotation when saving.
constexpr int32 kLightColorRows = 6;

// The sun's colours as the last load set them: the weather overwrites the light's own on
// every update while it blends them.
struct LoadedLightColors
{
    // Set only once all six colours have been read.
    bool valid = false;
    float values[kLightColorRows] = {};
};
// Written by LoadLightSystem, read by SaveLightSystem and invalidated at the start of a location's
// light load.
LoadedLightColors g_kLoadedLightColors;

// True while the colours in the light object are a mixture made by the weather and not the
// location's own.
bool WeatherBlendsLight()
{
    return CWeatherSystemImpl::Exists() && WEATHERSYSTEM()->BlendsLightColors();
}

// Returns a reference into the light's variable, so the same function serves for reading and for
// writing. The rotation is stored as a point and the other keys as colours, hence the two
// branches.
float& LightValue(GameObject& light, const LightRow& row)
{
    if (row.key == ROTATION)
    {
        NiPoint3& angles = light.GetVariable<NiPoint3>(ROTATION);
        return row.component == 0 ? angles.x : row.component == 1 ? angles.y : angles.z;
    }
    NiColor& color = light.GetVariable<NiColor>(row.key);
    return row.component == 0 ? color.r : row.component == 1 ? color.g : color.b;
}

// The negated comparison also sends NaN to 0, as converting it to an integer would be undefined.
// Fractions are cut, not rounded: 0.5 gives 127.
uint8 PackComponent(float value)
{
    // Out-of-range components would otherwise wrap into a different colour.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<uint8>(value * 255.0f);
}

// The stored colour with alpha 1: the block keeps no transparency.
NiColorA OpaqueColor(uint32 packed)
{
    NiColorA color = ARGBToColorA(packed);
    color.a = 1.0f;
    return color;
}

NiColorA OpaqueColor(const NiColorA& color)
{
    return NiColorA(color.r, color.g, color.b, 1.0f);
}

// The type of the value selects the XML writer, so callers convert to the stored type first, for
// example a wide name to a narrow one.
template <class T> bool WriteTag(XMLFile& file, const char* tag, const T& value)
{
    return XML::Write<T>(tag, file, value);
}

// Names are narrow in the file and wide in the program. The found flag is written on each call and
// must not be null.
WString ReadName(XMLFile& file, const char* tag, bool* found)
{
    String name;
    *found = file.Read(tag, &name);
    return ToWide(name);
}

// Without the block the exterior area keeps what it has. Inside it the fallbacks differ: textures
// get fixed names, while the skydome is left as it is.
void LoadExteriorArea(XMLFile& file)
{
    if (!file.EnterTag("extarea"))
        return;
    CExteriorAreaImpl* area = EXTERIORAREA();
    bool found = false;
    WString name = ReadName(file, "pantex", &found);
    area->SetPanoramaTexture(found ? name : WString(u"panorama"), WString());
    name = ReadName(file, "grtex", &found);
    area->SetGroundTexture(found ? name : WString(u"gras"), WString());
    name = ReadName(file, "sdname", &found);
    if (found)
    {
        bool folderFound = false;
        // The folder is optional: its found flag is not consulted.
        area->SetSkydome(name, ReadName(file, "sdfolder", &folderFound));
    }
    uint32 packed = 0;
    // The three reads share one variable, but each uses it only after its own read has succeeded,
    // so no colour slips into the next. A missing sky colour takes the area's default, whereas
    // horizon and zenith keep their current values.
    const NiColorA sky = file.Read("sccol", &packed) ? OpaqueColor(packed) : OpaqueColor(area->m_kDefaultSkyColor);
    const NiColorA horizon = file.Read("skyhorizoncolor", &packed) ? OpaqueColor(packed) : area->m_kHorizonColor;
    const NiColorA zenith = file.Read("skyzenithcolor", &packed) ? OpaqueColor(packed) : area->m_kZenithColor;
    area->SetSkyColors(sky, horizon, zenith);
    file.LeaveTag();
}

// A block that cannot be entered does not count as a failure, so the rest of the location is still
// saved.
bool SaveExteriorArea(XMLFile& file)
{
    if (!file.EnterTag("extarea"))
        return true;
    const CExteriorAreaImpl* area = EXTERIORAREA();
    const auto packed = [](const NiColorA& color) { return ColorToARGB(color); };
    // The chain stops at the first tag that fails, and the block is left either way, which keeps
    // the tag nesting right for the caller.
    const bool ok = WriteTag(file, "pantex", ToNarrow(area->m_sPanoramaTexture)) &&
                    WriteTag(file, "grtex", ToNarrow(area->m_sGroundTexture)) &&
                    WriteTag(file, "sdname", ToNarrow(area->m_sSkydomeName)) &&
                    WriteTag(file, "sdfolder", ToNarrow(area->m_sSkydomeFolder)) &&
                    WriteTag(file, "sccol", packed(area->m_kSkyColor)) &&
                    WriteTag(file, "skyhorizoncolor", packed(area->m_kHorizonColor)) &&
                    WriteTag(file, "skyzenithcolor", packed(area->m_kZenithColor));
    file.LeaveTag();
    return ok;
}

// Reads its tags directly from the current block, with no block of its own. Colours, effect and
// parameters fall back to defaults; only the motion keeps its active value.
void LoadWater(XMLFile& file)
{
    GroundViewer* ground = GROUNDVIEWER();
    uint32 packed = 0;
    const NiColorA groundColor =
        file.Read("watergroundcol", &packed) ? OpaqueColor(packed) : ground->m_kDefaultWaterGroundColor;
    ground->SetWaterGroundColor(groundColor.r, groundColor.g, groundColor.b);

    // The ground effect is on unless the block says otherwise.
    bool effect = true;
    file.Read("watergroundfx", &effect);
    ground->SetWaterGroundEffect(effect);

    const NiColorA water = file.Read("watercol", &packed) ? OpaqueColor(packed) : WaterSettings::DefaultColor();
    WaterSettings::SetWaterColor(water.r, water.g, water.b);

    for (int32 i = 0; i < 2; ++i)
    {
        float x = 0.0f;
        float y = 0.0f;
        // A motion is replaced only as a pair: with just one of its two tags present, the active
        // motion stays.
        if (file.Read(kMotionTags[i][0], &x) && file.Read(kMotionTags[i][1], &y))
            WaterSettings::ActiveMotion(i) = {x, y};
    }
    for (int32 i = 0; i < WaterSettings::kParameterCount; ++i)
    {
        // Starts from the default and relies on a failed read leaving it untouched, so a missing
        // tag resets the parameter and does not keep the previous location's value.
        float value = WaterSettings::GetDefault(i);
        file.Read(kWaterTags[i], &value);
        WaterSettings::SetActive(i, value);
    }
}


// A missing level block is skipped, but a missing row inside one ends the reading of all further
// rows and of the autofocus flag. Rows read up to then stay in force, and the others keep the
// defaults that Load set beforehand.
void LoadPostProcess(XMLFile& file)
{
    if (!file.EnterTag("postprocess"))
        return;
    PostProcessSettings& settings = GetPostProcessSettings();
    bool ok = true;
    for (int32 level = 0; level < PostProcessSettings::kLevels; ++level)
    {
        // Gives ql0, ql1 and so on. One character holds the level, so this form works for at most
        // ten levels.
        const String tag = String("ql") + static_cast<char>('0' + level);
        if (!file.EnterTag(tag.c_str()))
            continue;
        for (const PostProcessRow& row : kPostProcessRows)
        {
            if (!ok)
                break;
            // The member pointer picks the array and level the element; float and bool rows call
            // different overloads of Read.
            ok = row.values ? file.Read(row.tag, &(settings.*row.values)[level])
                            : file.Read(row.tag, &(settings.*row.flags)[level]);
        }
        // Left after a failed row as well, so that the next level is looked up in the right block.
        file.LeaveTag();
    }
    if (ok)
        file.Read("dofautofocus", &settings.m_bDofAutoFocus);
    file.LeaveTag();
}

// Mirrors LoadPostProcess with the same rows and level tags, but here a failed row is reported to
// the caller.
bool SavePostProcess(XMLFile& file)
{
    if (!file.EnterTag("postprocess"))
        return true;
    const PostProcessSettings& settings = GetPostProcessSettings();
    bool ok = true;
    for (int32 level = 0; level < PostProcessSettings::kLevels; ++level)
    {
        const String tag = String("ql") + static_cast<char>('0' + level);
        if (!file.EnterTag(tag.c_str()))
            continue;
        for (const PostProcessRow& row : kPostProcessRows)
        {
            if (!ok)
                break;
            ok = row.values ? WriteTag(file, row.tag, (settings.*row.values)[level])
                            : WriteTag(file, row.tag, (settings.*row.flags)[level]);
        }
        file.LeaveTag();
    }
    if (ok)
        ok = WriteTag(file, "dofautofocus", settings.m_bDofAutoFocus);
    file.LeaveTag();
    return ok;
}

// With the fallback level folder, subfolder a and name b give levels\lightsets\a\b.lht.
WString LightSetPath(const WString& subfolder, const WString& name)
{
    return GraphicSystemData::GetLightSetFolder() + u"\\" + subfolder + u"\\" + name + u"." +
           GraphicSystemData::GetLightSetExtension();
}
} // namespace

// The water height is held by the settings, the mirror and the terrain. Setting it through this
// method keeps the three in step.
void GraphicSystemData::ApplyWaterHeight(float height)
{
    WaterSettings::SetActive(WaterSettings::kWaterHeight, height);
    MIRRORWATER()->SetWaterHeight(height);
    TERRAIN()->SetWaterLevel(height, true);
    // Comes last, so that tiles rebuilt from here on meet the new level.
    if (GroundViewer::Exists())
        GROUNDVIEWER()->InvalidateAllTiles();
}

// Alpha takes the top byte, then red, green and blue: opaque red becomes 0xFFFF0000. Components
// outside 0 to 1 are limited by PackComponent.
uint32 ColorToARGB(const NiColorA& color)
{
    return static_cast<uint32>(PackComponent(color.a)) << 24 | static_cast<uint32>(PackComponent(color.r)) << 16 |
           static_cast<uint32>(PackComponent(color.g)) << 8 | PackComponent(color.b);
}

// Ignores the alpha byte: 0xFF336699 gives 0.2, 0.4, 0.6.
NiColor ARGBToColor(uint32 packed)
{
    constexpr float kScale = 1.0f / 255.0f;
    return NiColor(static_cast<float>(packed >> 16 & 0xFF) * kScale, static_cast<float>(packed >> 8 & 0xFF) * kScale,
                   static_cast<float>(packed & 0xFF) * kScale);
}

NiColorA ARGBToColorA(uint32 packed)
{
    const NiColor color = ARGBToColor(packed);
    return NiColorA(color.r, color.g, color.b, static_cast<float>(packed >> 24 & 0xFF) * (1.0f / 255.0f));
}

// Succeeds even when blocks are missing, since each part has its own fallback.
bool GraphicSystemData::Load(XMLFile& file)
{
    // The previous location's values must not survive a block without post-processing.
    PostProcessSettings::ReadDefaults(GetPostProcessSettings());
    LoadExteriorArea(file);
    // Cleared before the light is read: if this location has no complete set of colours, those of
    // the previous one must not be saved under its name.
    g_kLoadedLightColors.valid = false;
    // The result is dropped on purpose of the flow here: a location without a light block keeps
    // the current sun and loading goes on.
    LoadLightSystem(file);
    LoadWater(file);
    // Has to follow LoadWater, which sets the active parameters; this call passes the height on to
    // the mirror, the terrain and the ground tiles.
    ApplyWaterHeight(WaterSettings::GetActive(WaterSettings::kWaterHeight));
    LoadPostProcess(file);
    // Without their tags the ground is drawn and the mirror stays off.
    bool drawGround = true;
    file.Read("drawground", &drawGround);
    GRAPHICSYSTEM()->SetGroundDrawn(drawGround);
    bool mirror = false;
    file.Read("mirrorenabled", &mirror);
    MIRRORWATER()->SetLocationEnabled(mirror);
    return true;
}

// Writes in a fixed sequence and gives up at the first failure, so false can leave a partly
// written block behind.
bool GraphicSystemData::Save(XMLFile& file)
{
    if (!SaveExteriorArea(file) || !SaveLightSystem(file))
        return false;
    const GroundViewer* ground = GROUNDVIEWER();
    // The effect is stored as true only when all three bits are set; a single missing one stores
    // false.
    constexpr uint32 kAllEffects =
        GroundViewer::kShaderSupport | GroundViewer::kShaderEffects | GroundViewer::kWaterGroundEffect;
    bool ok = WriteTag(file, "watercol", ColorToARGB(WaterSettings::ActiveColor())) &&
              WriteTag(file, "watergroundfx", (ground->m_uEffectFlags & kAllEffects) == kAllEffects);
    // The ok in the loop condition ends the loop at the first failed write, and the statements
    // after it are then skipped too.
    for (int32 i = 0; ok && i < 2; ++i)
        ok = WriteTag(file, kMotionTags[i][0], WaterSettings::ActiveMotion(i).x) &&
             WriteTag(file, kMotionTags[i][1], WaterSettings::ActiveMotion(i).y);
    for (int32 i = 0; ok && i < WaterSettings::kParameterCount; ++i)
        ok = WriteTag(file, kWaterTags[i], WaterSettings::GetActive(i));
    ok = ok && WriteTag(file, "watergroundcol", ColorToARGB(ground->m_kWaterGroundColor)) && SavePostProcess(file);
    return ok && WriteTag(file, "drawground", GRAPHICSYSTEM()->m_bDrawGround) &&
           WriteTag(file, "mirrorenabled", MIRRORWATER()->m_bLocationEnabled);
}

// False means only that the block is absent. Rows are read in table order up to the first missing
// one: a block with just the ambient colour changes three values, applies them and still returns
// true.
bool GraphicSystemData::LoadLightSystem(XMLFile& file)
{
    if (!file.EnterTag("lightsystem"))
        return false;
    GameObjectPtr light = LIGHTSYSTEM()->GetMasterLightObject();
    bool changed = false;
    int32 read = 0;
    // Collected locally and published only when complete, so a partial read cannot mix with the
    // colours kept from before.
    LoadedLightColors loaded;
    for (const LightRow& row : kLightRows)
    {
        float value = 0.0f;
        // Without a master light the loop ends at once and nothing is applied.
        if (!light || !file.Read(row.tag, &value))
            break;
        LightValue(*light, row) = value;
        if (read < kLightColorRows)
            loaded.values[read] = value;
        ++read;
        changed = true;
    }
    file.LeaveTag();
    // The six colours are enough; the rotation rows may be missing.
    if (read >= kLightColorRows)
    {
        loaded.valid = true;
        g_kLoadedLightColors = loaded;
    }
    // Applied once after the last row, not for each value.
    if (changed)
        LIGHTSYSTEM()->ApplyLight(light);
    return true;
}

// While the weather blends the sun, the light object holds a passing mixture. Saving that would
// make it the location's own colour on the next load, so the loaded colours are written instead.
bool GraphicSystemData::SaveLightSystem(XMLFile& file)
{
    if (!file.EnterTag("lightsystem"))
        return false;
    GameObjectPtr light = LIGHTSYSTEM()->GetMasterLightObject();
    // If no complete set was loaded, or the weather is not blending, the light's current values
    // are the ones to save. Rotation comes from the light in both cases.
    const bool loaded = g_kLoadedLightColors.valid && WeatherBlendsLight();
    bool ok = true;
    for (int32 i = 0; i < static_cast<int32>(std::size(kLightRows)); ++i)
    {
        const LightRow& row = kLightRows[i];
        // A missing master light fails the save, whereas loading tolerates it.
        if (!light)
            ok = false;
        else
            ok = WriteTag(file, row.tag,
                          loaded && i < kLightColorRows ? g_kLoadedLightColors.values[i] : LightValue(*light, row));
        if (!ok)
            break;
    }
    file.LeaveTag();
    return ok;
}

// Uses the first configured level folder and falls back to levels when there is no application or
// its list is empty.
WString GraphicSystemData::GetLightSetFolder()
{
    // The data root is the program's folder; the level folder lies below it.
    const Application* application = GetApplication();
    const WString levels =
        application && !application->m_levelFolders.empty() ? application->m_levelFolders.front() : WString(u"levels");
    return levels + u"\\lightsets";
}

WString GraphicSystemData::GetLightSetExtension()
{
    return u"lht";
}

// Writes two blocks, the sun first and then the weather's data. The result is true only if both
// were written and the file closed successfully.
bool GraphicSystemData::SaveLightSet(const WString& subfolder, const WString& name)
{
    // The static object lives on between calls, so each call closes it before opening, and two
    // threads must not save at the same time.
    static XMLFile s_kFile;
    s_kFile.Close();
    if (!s_kFile.Open(LightSetPath(subfolder, name), XMLFile::MODE_WRITE))
        return false;
    bool ok = s_kFile.EnterTag("lightsettings") && SaveLightSystem(s_kFile);
    s_kFile.LeaveTag();
    ok = ok && s_kFile.EnterTag("fogsettings") && AIWEATHERSYSTEM()->Save(s_kFile);
    s_kFile.LeaveTag();
    // Closed even after a failure, and its result counts as well: a file that did not close
    // properly is not reported as saved.
    const bool written = s_kFile.Close();
    return ok && written;
}

// Either block is enough: a file with only the sun leaves the weather as it is, and the reverse.
bool GraphicSystemData::LoadLightSet(const WString& subfolder, const WString& name)
{
    static XMLFile s_kFile;
    s_kFile.Close();
    if (!s_kFile.Open(LightSetPath(subfolder, name), XMLFile::MODE_READ))
        return false;
    // A file with neither block, another kind of file, is no light set.
    bool found = false;
    if (s_kFile.EnterTag("lightsettings", true))
    {
        found = true;
        // Reads through the same method as a location, so the colours of a light set also become
        // the ones that a later save writes while the weather blends.
        LoadLightSystem(s_kFile);
        s_kFile.LeaveTag();
    }
    if (s_kFile.EnterTag("fogsettings", true))
    {
        // Finding the block is what counts; the outcome of the weather's own load does not enter
        // the result.
        found = true;
        AIWEATHERSYSTEM()->Load(s_kFile);
        s_kFile.LeaveTag();
    }
    s_kFile.Close();
    return found;
}
