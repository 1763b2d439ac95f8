/*
 * Holds the layouts of the editor's dialogs as constant tables and hands them to the dialog layer.
 * Each control table lists one dialog's controls, and kTemplates joins it to a template id, a
 * title and a size. RegisterDialogTemplates passes the templates on one by one, and
 * TemplateOfDialog leads from a DialogSystem index to the template id, so a dialog with a layout
 * needs its control table, its row in kTemplates and its case there. Control ids are unique only
 * within one table: 1021 is a button in kAI and a track bar in kPostProcess.
 */
#include "game/editor/DialogTemplates.h"

using dialogs::ControlKind;
using dialogs::ControlTemplate;
using dialogs::DialogTemplate;
using dialogs::kNoId;

namespace
{
// Short names that keep each control on one line. A control row gives id, kind, text, style, then
// x, y, width and height; kNoId marks captions and frames that need no id of their own.
constexpr ControlKind kButton = ControlKind::Button;
constexpr ControlKind kCheck = ControlKind::CheckBox;
constexpr ControlKind kEdit = ControlKind::Edit;
constexpr ControlKind kLabel = ControlKind::Static;
constexpr ControlKind kGroup = ControlKind::GroupBox;
constexpr ControlKind kBar = ControlKind::TrackBar;
constexpr ControlKind kList = ControlKind::ListBox;
constexpr ControlKind kRadio = ControlKind::RadioButton;
constexpr ControlKind kCombo = ControlKind::ComboBox;
// A static that paints a colour and reports clicks.
constexpr ControlKind kNotify = ControlKind::Static;

// The frame spans x 4 to 116 and y 2 to 176, which leaves a margin of 4 inside the 120 by 180
// dialog. The list is sorted by text, so a row's position does not tell which DialogSystem index
// it stands for; that has to come from the row's data or text.
const ControlTemplate kOpener[] = {
    {kNoId, kGroup, u"Dialog", 0, 4, 2, 112, 174},
    {1112, kList, u"", dialogs::LBS_SORT, 8, 12, 104, 160},
};

// The five speed buttons are 34 wide with gaps of 4, so each starts 38 after the last: 8, 46, 84,
// 122, 160. Their ids do not rise with the factor: 1040 is 0.25x, 1039 is 0.5x, 1036 is 2x and
// 1038 is 4x. Labels 1115 to 1118 start empty and take their text at run time, while the captions
// to their left have no id.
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

// Two buttons read "Set", so only the id tells them apart: 1022 sits in the date frame and 1210 in
// the random quest frame. By position under the Day/Month/Year caption the date fields are 1268,
// 1271 and 1270, so the ids do not run in day, month, year order. Id 2 is the standard IDCANCEL,
// used here for Exit.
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

// The lists in the left column are sorted by text, while the location lists in the right column,
// 1323 and 1326, keep the order in which rows are added. The right column repeats the left one
// moved by 148: frames at 4 and 152, lists at 8 and 156. Code that matches rows between a left and
// a right list must therefore compare text or data and not row numbers.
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

// The twelve radio buttons form a grid with columns at 4, 88 and 172 and rows 16 apart. Their ids
// do not follow the grid: Min, Mid and Max Ambient are 1001, 1012 and 1013. Each colour bar's
// value label is the bar's id plus 3, as in 1004 and 1007 for red. The swatch 1011 needs
// SS_NOTIFY, because a static control does not report clicks without it. Labels 1301 and 1302 hold
// a placeholder text until it is replaced.
const ControlTemplate kColor[] = {
    {1001, kRadio, u"Min Ambient", 0, 4, 4, 80, 10},
    {1012, kRadio, u"Mid Ambient", 0, 88, 4, 80, 10},
    {1013, kRadio, u"Max Ambient", 0, 172, 4, 80, 10},
    {1002, kRadio, u"Min Diffuse", 0, 4, 20, 80, 10},
    {1014, kRadio, u"Mid Diffuse", 0, 88, 20, 80, 10},
    {1016, kRadio, u"Max Diffuse", 0, 172, 20, 80, 10},
    {1003, kRadio, u"Skydome", 0, 4, 36, 80, 10},
    {1312, kRadio, u"Horizon (Skydome)", 0, 88, 36, 80, 10},
    {1313, kRadio, u"Zenith (Skydome)", 0, 172, 36, 80, 10},
    {1019, kRadio, u"Water", 0, 4, 52, 80, 10},
    {1020, kRadio, u"Waterground", 0, 88, 52, 80, 10},
    {1054, kRadio, u"Fog", 0, 172, 52, 80, 10},
    {kNoId, kLabel, u"Red:", 0, 4, 68, 60, 10},
    {1004, kBar, u"", 0, 68, 68, 150, 14},
    {1007, kLabel, u"R", 0, 222, 68, 40, 10},
    {kNoId, kLabel, u"Green:", 0, 4, 84, 60, 10},
    {1005, kBar, u"", 0, 68, 84, 150, 14},
    {1008, kLabel, u"G", 0, 222, 84, 40, 10},
    {kNoId, kLabel, u"Blue:", 0, 4, 100, 60, 10},
    {1006, kBar, u"", 0, 68, 100, 150, 14},
    {1009, kLabel, u"B", 0, 222, 100, 40, 10},
    {1011, kNotify, u"", dialogs::SS_NOTIFY, 4, 116, 60, 20},
    {1010, kButton, u"Open Color-Dialog", 0, 68, 116, 90, 14},
    {kNoId, kLabel, u"Direction", 0, 4, 138, 60, 10},
    {1183, kBar, u"", 0, 68, 138, 150, 14},
    {1301, kLabel, u"Statisch", 0, 222, 138, 40, 10},
    {kNoId, kLabel, u"Pitch", 0, 4, 154, 60, 10},
    {1184, kBar, u"", 0, 68, 154, 150, 14},
    {1302, kLabel, u"Statisch", 0, 222, 154, 40, 10},
    {kNoId, kLabel, u"Shadow Strength", 0, 4, 170, 60, 10},
    {1211, kEdit, u"", 0, 68, 170, 60, 14},
    {1216, kCheck, u"Ambient/Diffuse only", 0, 132, 170, 100, 10},
    {1021, kButton, u"Reset", 0, 4, 186, 60, 14},
    {1035, kButton, u"Export", 0, 68, 186, 60, 14},
    {1170, kButton, u"Import", 0, 132, 186, 60, 14},
};

// The colour labels run against their bars: red is 1069 with 1074, green 1070 with 1073, blue 1071
// with 1072, so the plus 3 rule of kColor does not hold here. In the six Min and Max rows the edit
// field is the bar's id plus 2, as in 1055 and 1057, but the Fog Value bar 1067 pairs with 1068.
// The button that opens the colour dialog is 1078 here and 1010 in kColor. Ids 1 and 2 are the
// standard IDOK and IDCANCEL.
const ControlTemplate kFog[] = {
    {kNoId, kLabel, u"Red:", 0, 4, 4, 60, 10},
    {1069, kBar, u"", 0, 68, 4, 150, 14},
    {1074, kLabel, u"R", 0, 222, 4, 40, 10},
    {kNoId, kLabel, u"Green:", 0, 4, 20, 60, 10},
    {1070, kBar, u"", 0, 68, 20, 150, 14},
    {1073, kLabel, u"G", 0, 222, 20, 40, 10},
    {kNoId, kLabel, u"Blue:", 0, 4, 36, 60, 10},
    {1071, kBar, u"", 0, 68, 36, 150, 14},
    {1072, kLabel, u"B", 0, 222, 36, 40, 10},
    {1011, kNotify, u"", dialogs::SS_NOTIFY, 4, 52, 60, 20},
    {1078, kButton, u"Open Color-Dialog", 0, 68, 52, 90, 14},
    {1020, kRadio, u"Linear", 0, 4, 74, 60, 10},
    {1023, kRadio, u"Exponential", 0, 68, 74, 60, 10},
    {kNoId, kLabel, u"Fogstart: Min", 0, 4, 90, 60, 10},
    {1055, kBar, u"", 0, 68, 90, 110, 14},
    {1057, kEdit, u"", 0, 182, 90, 50, 14},
    {kNoId, kLabel, u"Fogstart: Max", 0, 4, 106, 60, 10},
    {1056, kBar, u"", 0, 68, 106, 110, 14},
    {1058, kEdit, u"", 0, 182, 106, 50, 14},
    {kNoId, kLabel, u"Fogend: Min", 0, 4, 122, 60, 10},
    {1059, kBar, u"", 0, 68, 122, 110, 14},
    {1061, kEdit, u"", 0, 182, 122, 50, 14},
    {kNoId, kLabel, u"Fogend: Max", 0, 4, 138, 60, 10},
    {1060, kBar, u"", 0, 68, 138, 110, 14},
    {1062, kEdit, u"", 0, 182, 138, 50, 14},
    {kNoId, kLabel, u"Fogdensity: Min", 0, 4, 154, 60, 10},
    {1063, kBar, u"", 0, 68, 154, 110, 14},
    {1065, kEdit, u"", 0, 182, 154, 50, 14},
    {kNoId, kLabel, u"Fogdensity: Max", 0, 4, 170, 60, 10},
    {1064, kBar, u"", 0, 68, 170, 110, 14},
    {1066, kEdit, u"", 0, 182, 170, 50, 14},
    {kNoId, kLabel, u"Fog Value", 0, 4, 186, 60, 10},
    {1067, kBar, u"", 0, 68, 186, 110, 14},
    {kNoId, kLabel, u"Fog:", 0, 182, 186, 20, 10},
    {1068, kEdit, u"", 0, 206, 186, 50, 14},
    {kNoId, kLabel, u"Fogvalue:", 0, 4, 202, 50, 10},
    {1079, kLabel, u"1000", 0, 58, 202, 40, 10},
    {kNoId, kLabel, u"Fogstart:", 0, 102, 202, 50, 10},
    {1075, kLabel, u"1000", 0, 156, 202, 40, 10},
    {kNoId, kLabel, u"Fogend:", 0, 4, 218, 50, 10},
    {1076, kLabel, u"1000", 0, 58, 218, 40, 10},
    {kNoId, kLabel, u"Fogdensity:", 0, 102, 218, 50, 10},
    {1077, kLabel, u"1000", 0, 156, 218, 40, 10},
    {1, kButton, u"OK", dialogs::BS_DEFPUSHBUTTON, 4, 234, 60, 14},
    {2, kButton, u"Abbrechen", 0, 68, 234, 60, 14},
    {3, kButton, u"Restore Defaults", 0, 132, 234, 70, 14},
};

// Fourteen bars stand 16 apart, each with a read-only field, so values are set by dragging and the
// field only shows them. The field's id is the bar's plus 5 for 1020 to 1024, plus 182 for 1030 to
// 1033 and plus 4 for 1314 to 1317, while bar 1034 pairs with 1268. The caption "Helligkeit:"
// appears twice, for bars 1020 and 1022, so the id must be used to tell them apart. OK is not
// marked as the default button here, unlike in kFog and kWater.
const ControlTemplate kPostProcess[] = {
    {kNoId, kLabel, u"Helligkeit:", 0, 4, 4, 60, 10},
    {1020, kBar, u"", 0, 68, 4, 150, 14},
    {1025, kEdit, u"", dialogs::ES_READONLY, 222, 4, 50, 14},
    {kNoId, kLabel, u"Kontrast:", 0, 4, 20, 60, 10},
    {1021, kBar, u"", 0, 68, 20, 150, 14},
    {1026, kEdit, u"", dialogs::ES_READONLY, 222, 20, 50, 14},
    {kNoId, kLabel, u"Helligkeit:", 0, 4, 36, 60, 10},
    {1022, kBar, u"", 0, 68, 36, 150, 14},
    {1027, kEdit, u"", dialogs::ES_READONLY, 222, 36, 50, 14},
    {kNoId, kLabel, u"Threshold:", 0, 4, 52, 60, 10},
    {1023, kBar, u"", 0, 68, 52, 150, 14},
    {1028, kEdit, u"", dialogs::ES_READONLY, 222, 52, 50, 14},
    {kNoId, kLabel, u"Offset:", 0, 4, 68, 60, 10},
    {1024, kBar, u"", 0, 68, 68, 150, 14},
    {1029, kEdit, u"", dialogs::ES_READONLY, 222, 68, 50, 14},
    {kNoId, kLabel, u"focus distance", 0, 4, 84, 60, 10},
    {1034, kBar, u"", 0, 68, 84, 150, 14},
    {1268, kEdit, u"", dialogs::ES_READONLY, 222, 84, 50, 14},
    {kNoId, kLabel, u"focus area", 0, 4, 100, 60, 10},
    {1030, kBar, u"", 0, 68, 100, 150, 14},
    {1212, kEdit, u"", dialogs::ES_READONLY, 222, 100, 50, 14},
    {kNoId, kLabel, u"near fading", 0, 4, 116, 60, 10},
    {1031, kBar, u"", 0, 68, 116, 150, 14},
    {1213, kEdit, u"", dialogs::ES_READONLY, 222, 116, 50, 14},
    {kNoId, kLabel, u"far fading", 0, 4, 132, 60, 10},
    {1032, kBar, u"", 0, 68, 132, 150, 14},
    {1214, kEdit, u"", dialogs::ES_READONLY, 222, 132, 50, 14},
    {kNoId, kLabel, u"max dof-effect", 0, 4, 148, 60, 10},
    {1033, kBar, u"", 0, 68, 148, 150, 14},
    {1215, kEdit, u"", dialogs::ES_READONLY, 222, 148, 50, 14},
    {kNoId, kLabel, u"density", 0, 4, 164, 60, 10},
    {1314, kBar, u"", 0, 68, 164, 150, 14},
    {1318, kEdit, u"", dialogs::ES_READONLY, 222, 164, 50, 14},
    {kNoId, kLabel, u"weight", 0, 4, 180, 60, 10},
    {1315, kBar, u"", 0, 68, 180, 150, 14},
    {1319, kEdit, u"", dialogs::ES_READONLY, 222, 180, 50, 14},
    {kNoId, kLabel, u"decay", 0, 4, 196, 60, 10},
    {1316, kBar, u"", 0, 68, 196, 150, 14},
    {1320, kEdit, u"", dialogs::ES_READONLY, 222, 196, 50, 14},
    {kNoId, kLabel, u"exposure", 0, 4, 212, 60, 10},
    {1317, kBar, u"", 0, 68, 212, 150, 14},
    {1321, kEdit, u"", dialogs::ES_READONLY, 222, 212, 50, 14},
    {1216, kCheck, u"PostProcessing (general)", 0, 4, 228, 100, 10},
    {1247, kCheck, u"Blooming", 0, 108, 228, 60, 10},
    {1189, kCheck, u"Depth of Field", 0, 172, 228, 70, 10},
    {1299, kCheck, u"Volume Lights", 0, 4, 244, 70, 10},
    {1297, kCheck, u"Autofokus", 0, 78, 244, 60, 10},
    {1298, kCheck, u"double blurring", 0, 142, 244, 70, 10},
    {1036, kButton, u"Load standard values", 0, 4, 260, 90, 14},
    {2, kButton, u"Cancel", 0, 98, 260, 60, 14},
    {1, kButton, u"OK", 0, 162, 260, 60, 14},
};

// Bars and value labels follow no common offset, so each pair has to be written out in code. The
// layer bars 1284, 1285, 1286 and 1287 show their values in 1290, 1293, 1291 and 1292, and the
// reflection and refraction bars 1288 and 1289 in 1295 and 1294. Ids also change kind between
// tables: 1298 is the bump bar here and a check box in kPostProcess. The four movement fields 1211
// to 1214 share one row, 54 apart.
const ControlTemplate kWater[] = {
    {kNoId, kLabel, u"Speed:", 0, 4, 4, 60, 10},
    {1022, kBar, u"", 0, 68, 4, 150, 14},
    {1030, kLabel, u"", 0, 222, 4, 40, 10},
    {kNoId, kLabel, u"Radius:", 0, 4, 20, 60, 10},
    {1023, kBar, u"", 0, 68, 20, 150, 14},
    {1031, kLabel, u"", 0, 222, 20, 40, 10},
    {kNoId, kLabel, u"Transparency", 0, 4, 36, 60, 10},
    {1024, kBar, u"", 0, 68, 36, 150, 14},
    {1032, kLabel, u"", 0, 222, 36, 40, 10},
    {kNoId, kLabel, u"Glossiness", 0, 4, 52, 60, 10},
    {1183, kBar, u"", 0, 68, 52, 150, 14},
    {1271, kLabel, u"", 0, 222, 52, 40, 10},
    {kNoId, kLabel, u"Power", 0, 4, 68, 60, 10},
    {1272, kBar, u"", 0, 68, 68, 150, 14},
    {1273, kLabel, u"", 0, 222, 68, 40, 10},
    {kNoId, kLabel, u"Glossiness (vi)", 0, 4, 84, 60, 10},
    {1184, kBar, u"", 0, 68, 84, 150, 14},
    {1275, kLabel, u"", 0, 222, 84, 40, 10},
    {kNoId, kLabel, u"Power (vi)", 0, 4, 100, 60, 10},
    {1274, kBar, u"", 0, 68, 100, 150, 14},
    {1276, kLabel, u"", 0, 222, 100, 40, 10},
    {kNoId, kLabel, u"Layer 1 Scale:", 0, 4, 116, 60, 10},
    {1284, kBar, u"", 0, 68, 116, 150, 14},
    {1290, kLabel, u"", 0, 222, 116, 40, 10},
    {kNoId, kLabel, u"Layer 1 MixFactor:", 0, 4, 132, 60, 10},
    {1285, kBar, u"", 0, 68, 132, 150, 14},
    {1293, kLabel, u"", 0, 222, 132, 40, 10},
    {kNoId, kLabel, u"Layer 2 Scale:", 0, 4, 148, 60, 10},
    {1286, kBar, u"", 0, 68, 148, 150, 14},
    {1291, kLabel, u"", 0, 222, 148, 40, 10},
    {kNoId, kLabel, u"Layer 2 MixFactor:", 0, 4, 164, 60, 10},
    {1287, kBar, u"", 0, 68, 164, 150, 14},
    {1292, kLabel, u"", 0, 222, 164, 40, 10},
    {kNoId, kLabel, u"Reflection Scale", 0, 4, 180, 60, 10},
    {1288, kBar, u"", 0, 68, 180, 150, 14},
    {1295, kLabel, u"", 0, 222, 180, 40, 10},
    {kNoId, kLabel, u"Refraction Scale", 0, 4, 196, 60, 10},
    {1289, kBar, u"", 0, 68, 196, 150, 14},
    {1294, kLabel, u"", 0, 222, 196, 40, 10},
    {kNoId, kLabel, u"Bump Strength:", 0, 4, 212, 60, 10},
    {1298, kBar, u"", 0, 68, 212, 150, 14},
    {1299, kLabel, u"", 0, 222, 212, 40, 10},
    {kNoId, kLabel, u"Movement:", 0, 4, 228, 60, 10},
    {1211, kEdit, u"", 0, 68, 228, 50, 14},
    {1212, kEdit, u"", 0, 122, 228, 50, 14},
    {1213, kEdit, u"", 0, 176, 228, 50, 14},
    {1214, kEdit, u"", 0, 230, 228, 50, 14},
    {kNoId, kLabel, u"Min Reflect Factor:", 0, 4, 244, 70, 10},
    {1268, kEdit, u"", 0, 78, 244, 50, 14},
    {kNoId, kLabel, u"InvMin Reflect Factor:", 0, 132, 244, 80, 10},
    {1269, kEdit, u"", 0, 216, 244, 50, 14},
    {1216, kCheck, u"Lock to Min", 0, 4, 260, 60, 10},
    {1247, kCheck, u"enabled", 0, 68, 260, 60, 10},
    {2, kButton, u"Cancel", 0, 132, 260, 60, 14},
    {1, kButton, u"OK", dialogs::BS_DEFPUSHBUTTON, 196, 260, 60, 14},
};

// Four blocks of a heading, a Min row and a Max row repeat every 48 units, starting at 4, 52, 100
// and 148. Each edit field in them is its bar's id plus 28, from 1183 with 1211 up to 1190 with
// 1218, so a loop over the eight pairs works as long as that distance is kept. Id 2 is Reset here,
// though it is the standard IDCANCEL and closes or cancels by its caption in kLeveleditor, kFog,
// kPostProcess and kWater.
const ControlTemplate kWeather[] = {
    {1304, kLabel, u"Temperatur", 0, 4, 4, 250, 10},
    {kNoId, kLabel, u"Min:", 0, 4, 20, 30, 10},
    {1183, kBar, u"", 0, 38, 20, 150, 14},
    {1211, kEdit, u"", 0, 192, 20, 50, 14},
    {kNoId, kLabel, u"Max:", 0, 4, 36, 30, 10},
    {1184, kBar, u"", 0, 38, 36, 150, 14},
    {1212, kEdit, u"", 0, 192, 36, 50, 14},
    {1305, kLabel, u"Fog", 0, 4, 52, 250, 10},
    {kNoId, kLabel, u"Min:", 0, 4, 68, 30, 10},
    {1185, kBar, u"", 0, 38, 68, 150, 14},
    {1213, kEdit, u"", 0, 192, 68, 50, 14},
    {kNoId, kLabel, u"Max:", 0, 4, 84, 30, 10},
    {1186, kBar, u"", 0, 38, 84, 150, 14},
    {1214, kEdit, u"", 0, 192, 84, 50, 14},
    {1306, kLabel, u"Weather (0 = good / 1 = bad)", 0, 4, 100, 250, 10},
    {kNoId, kLabel, u"Min:", 0, 4, 116, 30, 10},
    {1187, kBar, u"", 0, 38, 116, 150, 14},
    {1215, kEdit, u"", 0, 192, 116, 50, 14},
    {kNoId, kLabel, u"Max:", 0, 4, 132, 30, 10},
    {1188, kBar, u"", 0, 38, 132, 150, 14},
    {1216, kEdit, u"", 0, 192, 132, 50, 14},
    {1303, kLabel, u"Wind", 0, 4, 148, 250, 10},
    {kNoId, kLabel, u"Min:", 0, 4, 164, 30, 10},
    {1189, kBar, u"", 0, 38, 164, 150, 14},
    {1217, kEdit, u"", 0, 192, 164, 50, 14},
    {kNoId, kLabel, u"Max:", 0, 4, 180, 30, 10},
    {1190, kBar, u"", 0, 38, 180, 150, 14},
    {1218, kEdit, u"", 0, 192, 180, 50, 14},
    {kNoId, kLabel, u"Rain Frequency", 0, 4, 196, 60, 10},
    {1191, kBar, u"", 0, 68, 196, 100, 14},
    {1300, kLabel, u"Statisch", 0, 172, 196, 60, 10},
    {2, kButton, u"Reset", 0, 4, 212, 60, 14},
    {1, kButton, u"OK", dialogs::BS_DEFPUSHBUTTON, 68, 212, 60, 14},
};

// The ground choice 1172 is a combo box and the texture choices 1281 and 1282 are list boxes, so
// the dialogrows functions need the combo flag set for the first and left off for the other two.
// The three are sorted, so a row's index can change when another row is added and should not be
// kept across additions. Create, 1275, is the default button.
const ControlTemplate kTerrain[] = {
    {kNoId, kLabel, u"Size:", 0, 4, 4, 40, 10},
    {1268, kEdit, u"", 0, 48, 4, 40, 14},
    {kNoId, kLabel, u"Ground:", 0, 92, 4, 40, 10},
    {1172, kCombo, u"", dialogs::CBS_SORT, 136, 4, 90, 14},
    {1275, kButton, u"Create", dialogs::BS_DEFPUSHBUTTON, 230, 4, 50, 14},
    {kNoId, kLabel, u"Groundtexture", 0, 4, 20, 130, 10},
    {kNoId, kLabel, u"Panoramatexture", 0, 138, 20, 130, 10},
    {1281, kList, u"", dialogs::LBS_SORT, 4, 36, 130, 80},
    {1282, kList, u"", dialogs::LBS_SORT, 138, 36, 130, 80},
    {kNoId, kLabel, u"double-click on entry to change in current map!", 0, 4, 118, 200, 10},
    {kNoId, kLabel, u"Min Height:", 0, 4, 134, 50, 10},
    {1211, kEdit, u"", 0, 58, 134, 50, 14},
    {kNoId, kLabel, u"Max Height:", 0, 112, 134, 50, 10},
    {1212, kEdit, u"", 0, 166, 134, 50, 14},
    {1021, kButton, u"Reset", 0, 220, 134, 40, 14},
    {kNoId, kLabel, u"Water Height:", 0, 4, 150, 50, 10},
    {1331, kEdit, u"", 0, 58, 150, 50, 14},
    {1216, kCheck, u"enable mirror for location", 0, 112, 150, 110, 10},
};

// Folders in 1052 and objects in 1053 are both sorted by text, so the row index returned on adding
// is the only sure place to attach data. Each list lies 4 inside its frame at the sides, as in 132
// to 284 within 128 to 288. The default button is the ini update 1051.
const ControlTemplate kObjectLoader[] = {
    {kNoId, kGroup, u"Folder", 0, 4, 2, 120, 170},
    {1052, kList, u"", dialogs::LBS_SORT, 8, 12, 112, 156},
    {kNoId, kGroup, u"Object (double click on entry to load)", 0, 128, 2, 160, 170},
    {1053, kList, u"", dialogs::LBS_SORT, 132, 12, 152, 156},
    {1051, kButton, u"Update ini-File", dialogs::BS_DEFPUSHBUTTON, 4, 176, 70, 14},
    {1035, kButton, u"Toggle Grid", 0, 78, 176, 60, 14},
};

// Two buttons carry the same caption, "Selected object as target"; 1035 belongs to the LookAt
// frame and 1036 to the Chase frame. Ids 1216 to 1228 are used without a gap but mix kinds: 1217,
// 1218, 1225, 1226 and 1228 are edit fields and the others check boxes, so a loop over that range
// would send check box messages to edit fields. The three combo boxes 1172 to 1174 are sorted.
const ControlTemplate kCameraEditor[] = {
    {1172, kCombo, u"", dialogs::CBS_SORT, 4, 4, 200, 14},
    {1022, kButton, u"Reload Camera", 0, 208, 4, 50, 14},
    {kNoId, kGroup, u"LookAt", 0, 4, 22, 254, 48},
    {kNoId, kLabel, u"LookAt target", 0, 8, 34, 50, 10},
    {1173, kCombo, u"", dialogs::CBS_SORT, 60, 32, 120, 14},
    {kNoId, kLabel, u"node", 0, 184, 34, 20, 10},
    {1226, kEdit, u"", 0, 206, 32, 48, 14},
    {1035, kButton, u"Selected object as target", 0, 8, 50, 120, 14},
    {kNoId, kGroup, u"Chase", 0, 4, 74, 254, 42},
    {kNoId, kLabel, u"Chase target", 0, 8, 86, 50, 10},
    {1174, kCombo, u"", dialogs::CBS_SORT, 60, 84, 120, 14},
    {1036, kButton, u"Selected object as target", 0, 8, 100, 120, 12},
    {1227, kCheck, u"Look- at Mode", 0, 4, 120, 80, 10},
    {1216, kCheck, u"Chase Mode", 0, 88, 120, 80, 10},
    {1223, kCheck, u"Lock direction", 0, 172, 120, 80, 10},
    {1219, kCheck, u"Lock Zoom", 0, 4, 134, 80, 10},
    {1220, kCheck, u"Lock Take Off", 0, 88, 134, 80, 10},
    {1221, kCheck, u"Lock Touchdown", 0, 172, 134, 80, 10},
    {1222, kCheck, u"Lock Move", 0, 4, 148, 80, 10},
    {1224, kCheck, u"Direct Mode", 0, 88, 148, 80, 10},
    {kNoId, kLabel, u"lift Height", 0, 4, 164, 50, 10},
    {1217, kEdit, u"", 0, 56, 162, 60, 14},
    {kNoId, kLabel, u"Twist Angle", 0, 124, 164, 50, 10},
    {1218, kEdit, u"", 0, 176, 162, 60, 14},
    {kNoId, kLabel, u"ZoomEgo", 0, 4, 180, 50, 10},
    {1225, kEdit, u"", 0, 56, 178, 60, 14},
    {kNoId, kLabel, u"ZoomGod", 0, 124, 180, 50, 10},
    {1228, kEdit, u"", 0, 176, 178, 60, 14},
    {1021, kButton, u"Set Data", dialogs::BS_DEFPUSHBUTTON, 4, 196, 60, 14},
};

// The folder filter is combo box 1174 and the object choice below it is 1172, while kCameraEditor
// uses the same two ids for other choices. Set and light settings have separate load and save
// buttons: 1210 and 1021 for the set, 1194 and 1234 for the lights, with field 1235 beside the
// latter. The selection list 1209 is sorted, so its rows do not show the order in which objects
// were added.
const ControlTemplate kObjectSetEditor[] = {
    {kNoId, kGroup, u"ObjectSet Selection", 0, 4, 2, 150, 130},
    {1209, kList, u"", dialogs::LBS_SORT, 8, 12, 142, 100},
    {1170, kButton, u"Remove Selected Obj", 0, 8, 114, 100, 14},
    {kNoId, kLabel, u"Folder Filter:", 0, 160, 4, 96, 10},
    {1174, kCombo, u"", dialogs::CBS_SORT, 160, 16, 96, 14},
    {kNoId, kLabel, u"Object:", 0, 160, 34, 96, 10},
    {1172, kCombo, u"", dialogs::CBS_SORT, 160, 46, 96, 14},
    {1035, kButton, u"Add To Selection", 0, 160, 64, 96, 14},
    {1210, kButton, u"Load Set", 0, 160, 84, 96, 14},
    {1021, kButton, u"Save Selection", 0, 160, 102, 96, 14},
    {kNoId, kGroup, u"Light Settings", 0, 4, 136, 252, 36},
    {1194, kButton, u"Load", 0, 8, 148, 50, 14},
    {1234, kButton, u"Save", 0, 62, 148, 50, 14},
    {1235, kEdit, u"", 0, 116, 148, 136, 14},
};

// Each row gives the template id, title, width, height and control table. The size must hold the
// lowest and the rightmost control: in kColor the last buttons end at 186 + 14 = 200 and the value
// labels at 222 + 40 = 262, and with a margin of 4 that makes 266 by 204. A row of controls added
// at the bottom therefore needs a larger height here too. The rows need not follow the
// DialogSystem index, since TemplateOfDialog names the template by id.
const DialogTemplate kTemplates[] = {
    {kTemplateOpener, u"DialogSystem", 120, 180, kOpener},
    {kTemplateAI, u"AI", 200, 118, kAI},
    {kTemplateLeveleditor, u"Level Editor", 240, 160, kLeveleditor},
    {kTemplateAudio, u"Audio settings", 300, 240, kAudio},
    {kTemplateColor, u"Color control", 266, 204, kColor},
    {kTemplateFog, u"Fog Dialog", 266, 252, kFog},
    {kTemplatePostProcess, u"Postprocess Optionen", 276, 278, kPostProcess},
    {kTemplateWater, u"Water-Control", 284, 278, kWater},
    {kTemplateWeather, u"Weather Settings (Ombrix3)", 258, 230, kWeather},
    {kTemplateTerrain, u"Terrain", 284, 168, kTerrain},
    {kTemplateObjectLoader, u"Object-Loader", 292, 194, kObjectLoader},
    {kTemplateCameraEditor, u"Camera Editor", 262, 214, kCameraEditor},
    {kTemplateObjectSetEditor, u"ObjectSet Editor", 260, 176, kObjectSetEditor},
};
} // namespace

std::span<const DialogTemplate> EditorDialogTemplates()
{
    // The span views the constant table itself, so it stays valid while the program runs and the
    // caller owns nothing.
    return kTemplates;
}

bool RegisterDialogTemplates()
{
    bool all = true;
    // The call stands left of && so that it runs even after an earlier failure. If the third
    // template is refused, the remaining ten are still passed on and the result is false; with the
    // operands swapped, the loop would stop registering at the first refusal.
    for (const DialogTemplate& dialogTemplate : kTemplates)
        all = dialogs::RegisterTemplate(dialogTemplate) && all;
    return all;
}

// The cases are the values of DialogSystem::Index, written as numbers, so they must change
// together with that enum; 15, for example, is kCameraEditor there and kTemplateCameraEditor here.
int TemplateOfDialog(int32 index)
{
    switch (index)
    {
    case 0: return kTemplateAudio;
    case 1: return kTemplateOpener;
    case 2: return kTemplateColor;
    case 3: return kTemplatePostProcess;
    case 4: return kTemplateWater;
    case 6: return kTemplateObjectLoader;
    case 7: return kTemplateFog;
    case 11: return kTemplateAI;
    case 15: return kTemplateCameraEditor;
    case 16: return kTemplateObjectSetEditor;
    case 17: return kTemplateTerrain;
    case 19: return kTemplateWeather;
    case 20: return kTemplateLeveleditor;
    // Answers 0 for an index outside 0 to 20, for the empty slot 13, and for dialogs that have a
    // factory in DialogSystem but no layout in this table, such as 5 and 12.
    default: return 0;
    }
}
