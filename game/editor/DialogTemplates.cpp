#include "game/editor/DialogTemplates.h"

using dialogs::ControlKind;
using dialogs::ControlTemplate;
using dialogs::DialogTemplate;
using dialogs::kNoId;

namespace
{
constexpr ControlKind kButton = ControlKind::Button;
constexpr ControlKind kCheck = ControlKind::CheckBox;
constexpr ControlKind kEdit = ControlKind::Edit;
constexpr ControlKind kLabel = ControlKind::Static;
constexpr ControlKind kGroup = ControlKind::GroupBox;
constexpr ControlKind kBar = ControlKind::TrackBar;
constexpr ControlKind kList = ControlKind::ListBox;

const ControlTemplate kOpener[] = {
    {kNoId, kGroup, u"Dialog", 0, 4, 2, 112, 174},
    {1112, kList, u"", dialogs::LBS_SORT, 8, 12, 104, 160},
};

const ControlTemplate kAI[] = {
    {kNoId, kGroup, u"AI-Interval", 0, 4, 2, 192, 50},
    {1081, kBar, u"", 0, 8, 12, 150, 14},
    {1114, kLabel, u"0", 0, 162, 14, 30, 10},
    {1040, kButton, u"0.25x", 0, 8, 30, 34, 14},
    {1039, kButton, u"0.5x", 0, 46, 30, 34, 14},
    {1021, kButton, u"Reset", 0, 84, 30, 34, 14},
    {1036, kButton, u"2x", 0, 122, 30, 34, 14},
    {1038, kButton, u"4x", 0, 160, 30, 34, 14},
    {kNoId, kLabel, u"Default-Interval:", 0, 8, 58, 70, 10},
    {1115, kLabel, u"", 0, 82, 58, 110, 10},
    {kNoId, kLabel, u"AI-Count:", 0, 8, 72, 70, 10},
    {1116, kLabel, u"", 0, 82, 72, 110, 10},
    {kNoId, kLabel, u"Gametime:", 0, 8, 86, 70, 10},
    {1117, kLabel, u"", 0, 82, 86, 110, 10},
    {kNoId, kLabel, u"Timescale:", 0, 8, 100, 70, 10},
    {1118, kLabel, u"", 0, 82, 100, 110, 10},
};

const ControlTemplate kLeveleditor[] = {
    {kNoId, kGroup, u"Animal Sell Value Factor", 0, 4, 2, 232, 32},
    {1183, kBar, u"", 0, 8, 12, 160, 14},
    {1211, kEdit, u"", 0, 172, 12, 60, 14},
    {1216, kCheck, u"Animal Shop", 0, 8, 38, 70, 10},
    {1217, kCheck, u"Staff Shop", 0, 82, 38, 70, 10},
    {1218, kCheck, u"Disposal Enabled", 0, 156, 38, 80, 10},
    {kNoId, kGroup, u"Date (Day/Month/Year)", 0, 4, 52, 232, 30},
    {1268, kEdit, u"", 0, 8, 62, 30, 14},
    {1271, kEdit, u"", 0, 42, 62, 30, 14},
    {1270, kEdit, u"", 0, 76, 62, 40, 14},
    {1022, kButton, u"Set", 0, 120, 62, 40, 14},
    {1021, kButton, u"Reset", 0, 164, 62, 40, 14},
    {kNoId, kGroup, u"Randomquests", 0, 4, 86, 232, 46},
    {1247, kCheck, u"Activated", 0, 8, 96, 60, 10},
    {kNoId, kLabel, u"#Quests", 0, 8, 112, 34, 10},
    {1327, kEdit, u"", 0, 44, 110, 30, 14},
    {kNoId, kLabel, u"% chance/day", 0, 80, 112, 50, 10},
    {1328, kEdit, u"", 0, 132, 110, 30, 14},
    {1210, kButton, u"Set", 0, 168, 110, 40, 14},
    {1170, kButton, u"Reset Names", 0, 8, 140, 70, 14},
    {1035, kButton, u"Refresh", 0, 84, 140, 60, 14},
    {2, kButton, u"Exit", 0, 150, 140, 60, 14},
};

const ControlTemplate kAudio[] = {
    {kNoId, kGroup, u"Musiclist (click on entry to load)", 0, 4, 2, 144, 110},
    {1322, kList, u"", dialogs::LBS_SORT, 8, 12, 136, 96},
    {kNoId, kGroup, u"Location-music (double click on entry to erase)", 0, 152, 2, 144, 110},
    {1323, kList, u"", 0, 156, 12, 136, 96},
    {kNoId, kGroup, u"Environmentsoundslist", 0, 4, 114, 144, 100},
    {1325, kList, u"", dialogs::LBS_SORT, 8, 124, 136, 86},
    {kNoId, kGroup, u"Location-Environmentsoundslist", 0, 152, 114, 144, 100},
    {1326, kList, u"", 0, 156, 124, 136, 86},
    {1324, kButton, u"Save Loc-File", dialogs::BS_DEFPUSHBUTTON, 110, 220, 80, 14},
};

const DialogTemplate kTemplates[] = {
    {kTemplateOpener, u"DialogSystem", 120, 180, kOpener},
    {kTemplateAI, u"AI", 200, 118, kAI},
    {kTemplateLeveleditor, u"Level Editor", 240, 160, kLeveleditor},
    {kTemplateAudio, u"Audio settings", 300, 240, kAudio},
};
} // namespace

std::span<const DialogTemplate> EditorDialogTemplates()
{
    return kTemplates;
}

bool RegisterDialogTemplates()
{
    bool all = true;
    for (const DialogTemplate& dialogTemplate : kTemplates)
        all = dialogs::RegisterTemplate(dialogTemplate) && all;
    return all;
}

int TemplateOfDialog(int32 index)
{
    switch (index)
    {
    case 0: return kTemplateAudio;
    case 1: return kTemplateOpener;
    case 11: return kTemplateAI;
    case 20: return kTemplateLeveleditor;
    default: return 0;
    }
}
