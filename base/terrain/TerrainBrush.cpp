/*
 * Turns a tool name into brush settings in two layers: a fixed table gives the kind and some
 * strengths, then the tool's config object overrides them with the usable values it holds. A name
 * missing from the table is looked up as a ground surface to paint. Settings that neither layer
 * supplies stay as the previous tool left them. Saved brushes are copies on one stack shared by
 * every brush.
 */
#include "base/terrain/TerrainBrush.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/gameobject/Config.h"
#include "base/terrain/SurfaceRoles.h"
#include "base/terrain/TerrainHost.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/StringConversion.h"

namespace
{
struct BrushTool
{
    std::u16string_view name;
    int32 kind;
    float strength;      // 0 keeps the brush's value
    float relaxStrength; // likewise
};

// Surface painting has no row here, because SetTool reaches it when the search finds nothing.
constexpr BrushTool s_brushTools[] = {
    {u"raise", TerrainBrush::kRaise, 500.0f, 0.0f},
    {u"lower", TerrainBrush::kLower, 500.0f, 0.0f},
    {u"relax", TerrainBrush::kRelax, 0.0f, 100.0f},
    {u"plateau", TerrainBrush::kPlateau, 0.0f, 0.0f},
    {u"plateaustepupplane", TerrainBrush::kPlateauStepUpPlane, 0.0f, 0.0f},
    {u"plateaustepdownplane", TerrainBrush::kPlateauStepDownPlane, 0.0f, 0.0f},
    {u"plateaustepup", TerrainBrush::kPlateauStepUp, 0.0f, 0.0f},
    {u"plateaustepdown", TerrainBrush::kPlateauStepDown, 0.0f, 0.0f},
    {u"random", TerrainBrush::kRandom, 400.0f, 0.0f},
    {u"setextarea", TerrainBrush::kSetExtArea, 0.0f, 0.0f},
    {u"setintarea", TerrainBrush::kSetIntArea, 0.0f, 0.0f},
    {u"bulldozer", TerrainBrush::kBulldozer, 0.0f, 0.0f},
    {u"watertool", TerrainBrush::kWaterTool, 0.0f, 0.0f},
};

STDvector<TerrainBrush>& BrushStack()
{
    static STDvector<TerrainBrush> s_stack;
    return s_stack;
}
} // namespace

TerrainBrush::TerrainBrush() = default;
TerrainBrush::TerrainBrush(const TerrainBrush&) = default;
TerrainBrush& TerrainBrush::operator=(const TerrainBrush&) = default;
TerrainBrush::~TerrainBrush() = default;

bool TerrainBrush::SetTool(const WString& name)
{
    // Twice the minimum extent held on entry, so 100 gives 200. A "minradius" read below counts
    // here only from the next call.
    m_fExtentX = 2.0f * m_fMinExtent;
    m_fExtentY = 2.0f * m_fMinExtent;
    m_sToolName = name;

    const std::u16string_view view(name.data(), name.size());
    const auto tool = std::find_if(std::begin(s_brushTools), std::end(s_brushTools),
                                   [&](const BrushTool& t) { return t.name == view; });
    const char* folder = "terraform";
    if (tool != std::end(s_brushTools))
    {
        m_iKind = tool->kind;
        if (tool->strength > 0.0f)
            m_fStrength = tool->strength;
        if (tool->relaxStrength > 0.0f)
            m_fRelaxStrength = tool->relaxStrength;
        m_sDataName = WString(tool->name.data(), tool->name.size());
        // Returns before any config is read, so price and cursor stay as they were.
        if (m_iKind == kBulldozer)
            return true;
    }
    else
    {
        const ISurfaceRoles* roles = GetSurfaceRoles();
        const String narrow = ToNarrow(view);
        // Without roles the index is 0, which SetSurfaceTool raises to 4.
        SetSurfaceTool(roles ? roles->GetSurfaceIndex(std::string(narrow.data(), narrow.size())) : 0);
        m_sDataName = u"raise";
        folder = "ground";
    }

    const WString folderName = FolderRegistry::GetFolderNarrow(folder);
    // On false the kind, names and extents have already changed; a caller that needs the old brush
    // must save it first.
    if (!Config::Exists(name, folderName))
        return false;
    Config config(name, folderName);
    if (config.HasValue<int32>("price"))
        m_iPrice = std::max(0, config.GetValue<int32>("price", nullptr, m_iPrice));
    if (const String* cursor = config.FindValue<String>("cursor"))
        m_sCursor = ToWide(std::string_view(cursor->data(), cursor->size()));
    // Zero, negative or damaged values keep what the brush had.
    if (const float* strength = config.FindValue<float>("strength"); strength && *strength > 0.0f)
        m_fStrength = *strength;
    if (const float* minimum = config.FindValue<float>("minradius"); minimum && *minimum >= 0.0f)
        m_fMinExtent = *minimum;
    // Both ends, 0 and 1, are accepted; NaN fails the comparisons and keeps the old weight.
    if (const float* target = config.FindValue<float>("targetweight"); target && *target >= 0.0f && *target <= 1.0f)
        m_fTargetWeight = *target;
    if (config.HasValue<float>("maxradius"))
    {
        const float most = config.GetValue<float>("maxradius", nullptr, 1000.0f);
        // Unlike the strength, an unusable radius becomes 1000 and does not keep the old value.
        m_fMaxRadiusX = most > 0.0f && std::isfinite(most) ? most : 1000.0f;
        m_fMaxRadiusY = m_fMaxRadiusX;
    }
    return true;
}

void TerrainBrush::SetSurfaceTool(int32 surface)
{
    const ISurfaceRoles* roles = GetSurfaceRoles();
    const int32 count = roles ? roles->GetSurfaceCount() : 0;
    // With 12 surfaces, 20 becomes 11. A count of 0 skips this upper bound.
    if (count > 0 && surface >= count)
        surface = count - 1;
    m_iKind = kSurface;
    // The four rock surfaces come only from the slope.
    m_uSurface = static_cast<uint32>(std::max(surface, 4));
}

void TerrainBrush::Push(const TerrainBrush& brush)
{
    BrushStack().push_back(brush);
}

void TerrainBrush::Pop(TerrainBrush& brush)
{
    STDvector<TerrainBrush>& stack = BrushStack();
    if (stack.empty())
        return;
    // Copied before pop_back, which destroys the element that back refers to.
    brush = stack.back();
    stack.pop_back();
}

void TerrainBrush::ClearStack()
{
    BrushStack().clear();
}

std::size_t TerrainBrush::GetStackSize()
{
    return BrushStack().size();
}
