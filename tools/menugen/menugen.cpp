// Writes the sample menu textures of the data set: flat, distinct colours with a one-pixel
// frame, as 32-bit TGA or PNG, the same bytes on every run.
//
//   menugen <cast folder> <init folder>   writes the textures below the cast folder, the
//                                         icons below the init folder's menu\icon
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// One picture to generate. It is an aggregate filled by position, so the member order is the
// column order of both tables below: a new member belongs at the end with a default value, or each
// existing row would shift. Pixels turns a row into colour data, Tga or Png wraps that data in a
// file format, and WriteAll joins the path to a root folder and stores the result.
struct MenuTexture
{
    // For the rows in kIcons the root is the icon folder instead. The path must stay relative,
    // because std::filesystem's / operator drops the left side when the right side is absolute.
    // Missing folders are created by Write. WriteAll picks PNG only for the exact lower-case
    // extension .png and makes a TGA for anything else. A path used twice would simply be written
    // twice, the later row replacing the file of the earlier one.
    const char* path; // below the cast folder; the extension chooses the format
    // Size in pixels, expected to be positive: with zero or less the loops in Pixels produce no
    // colour data at all. The TGA header keeps only the low 16 bits of each dimension, so a .tga
    // row must stay at or below 65535. The PNG header stores a full 32-bit value.
    int width;
    // Rows are generated and stored from top to bottom, so y = 0 is the top edge in both formats.
    // A height of 1 or 2 leaves no room for an interior when a frame is drawn: each row is then
    // the first or the last one and takes the frame colour throughout, as in the 8 by 2 markers.
    int height;
    // Red sits in the highest byte and alpha in the lowest: 0x203040C0 means red 0x20, green 0x30,
    // blue 0x40, alpha 0xC0. The colour bytes are kept even when alpha is zero, so 0xFFD04000 is
    // stored as a fully transparent gold, not as transparent black, and 0x00000000 is a different
    // picture.
    std::uint32_t fill;  // RGBA
    // Same byte layout as fill. The frame replaces the fill colour on the outermost pixels and is
    // not blended with it, so a translucent or clear frame is stored exactly as given. Giving it
    // the value of fill makes the edge test in Pixels irrelevant to the result, which is how the
    // flat pictures are made without a separate flag.
    std::uint32_t frame; // RGBA
    // When set, the frame runs around the top-left part of this size; the rest is fill.
    int partWidth = 0;
    // Zero means the full height, and the same holds for the width, each decided on its own. Rows
    // with five values leave both at zero through the default initialisers. The gallery frame
    // gives 39 and 30 for a 64 by 32 picture, so its frame occupies columns 0 to 38 and rows 0 to
    // 29, and the columns and rows beyond stay fill.
    int partHeight = 0;
};

// One row per texture; later windows add theirs here. A layout finds its textures as .tga
// in the folder named after it; fill and frame alike give a flat picture.
const MenuTexture kTextures[] = {
    {"menu/console/back.png", 32, 32, 0x203040C0u, 0x6080A0FFu},
    // The ground marks under a selected object: a round and a square one, a bright frame
    // around a clear middle.
    {"cursor/mselected.tga", 32, 32, 0xFFD04000u, 0xFFD040FFu},
    {"cursor/mselected_q.tga", 32, 32, 0xFFD04000u, 0xFFD040FFu},
    {"menu/console/scroll_top_tsb.tga", 20, 20, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/console/scroll_bottom_tsb.tga", 20, 20, 0x40C080FFu, 0xFFFFFFFFu},
    {"menu/console/scroll_thumb_tsb.tga", 20, 20, 0xC0A040FFu, 0xFFFFFFFFu},
    // The loading screen: backdrop, the bar between its two ends, and the panes behind its texts.
    {"menu/loadscreen/loadscreenback.tga", 64, 48, 0x202830FFu, 0x202830FFu},
    {"menu/loadscreen/loadscreenbar.tga", 128, 8, 0x40B040FFu, 0xC0F0C0FFu},
    {"menu/loadscreen/initial_left.tga", 8, 8, 0x808890FFu, 0x808890FFu},
    {"menu/loadscreen/initial_right.tga", 8, 8, 0x808890FFu, 0x808890FFu},
    {"menu/loadscreen/loadingtext.tga", 64, 8, 0x00000080u, 0x00000080u},
    {"menu/loadscreen/versiontext.tga", 64, 8, 0x00000080u, 0x00000080u},
    // The main menu: a backdrop and the buttons' translucent picture under their captions.
    {"menu/mainmenu/mainmenubackscreen.tga", 64, 48, 0x1C2C48FFu, 0x1C2C48FFu},
    {"menu/mainmenu/button.tga", 64, 16, 0x3070B0B0u, 0xD0E0F0FFu},
    // The settings window: its panel, the tab pairs (translucent, under their captions), the
    // rows' arrows, on and off switches and the preset list's opener, the lines above and
    // below each row after the first, and the scroll bars of the list (vertical) and of the slider rows (horizontal).
    {"menu/settings/settingsback.tga", 64, 48, 0x2A3A4EFFu, 0xC0D0E0FFu},
    {"menu/settings/tab_off.tga", 32, 8, 0x40506090u, 0x8090A0FFu},
    {"menu/settings/tab_on.tga", 32, 8, 0x4080C0B0u, 0xFFFFFFFFu},
    {"menu/settings/button.tga", 32, 8, 0x3070B0B0u, 0xD0E0F0FFu},
    {"menu/settings/exit.tga", 8, 8, 0xB04040FFu, 0xFFFFFFFFu},
    {"menu/settings/decrease.tga", 8, 8, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/settings/increase.tga", 8, 8, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/settings/on.tga", 16, 8, 0x40C040FFu, 0xFFFFFFFFu},
    {"menu/settings/off.tga", 16, 8, 0x804040FFu, 0xFFFFFFFFu},
    {"menu/settings/popup.tga", 8, 8, 0xA0A040FFu, 0xFFFFFFFFu},
    {"menu/settings/separator.tga", 64, 16, 0x00000000u, 0x8090A0C0u},
    {"menu/settings/optionsscroll_top.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/settings/optionsscroll_bottom.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/settings/optionsscroll_back.tga", 8, 32, 0x202020FFu, 0x606060FFu},
    {"menu/settings/optionsscroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/settings/scroll_left.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/settings/scroll_right.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/settings/scroll_back.tga", 32, 8, 0x202020FFu, 0x606060FFu},
    {"menu/settings/scroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/credits/creditsbackscreen.tga", 64, 48, 0x101018FFu, 0x101018FFu},
    // The message box, the text entry dialog and the load and save window. Window
    // backgrounds are opaque: what lies beneath must not show through.
    {"menu/messagebox/messageboxback.tga", 64, 40, 0x304860FFu, 0xC0D0E0FFu},
    {"menu/messagebox/button.tga", 32, 8, 0x5080B0FFu, 0xFFFFFFFFu},
    {"menu/messagebox/exit.tga", 8, 8, 0xB04040FFu, 0xFFFFFFFFu},
    {"menu/texteditdialog/texteditdialogback.tga", 64, 40, 0x304860FFu, 0xC0D0E0FFu},
    {"menu/texteditdialog/texteditboxback.tga", 64, 8, 0x101820FFu, 0x8090A0FFu},
    {"menu/texteditdialog/button.tga", 32, 8, 0x5080B0FFu, 0xFFFFFFFFu},
    {"menu/texteditdialog/exit.tga", 8, 8, 0xB04040FFu, 0xFFFFFFFFu},
    {"menu/loadsavemenu/loadsaveback.tga", 64, 48, 0x304860FFu, 0xC0D0E0FFu},
    {"menu/loadsavemenu/filenameback.tga", 64, 8, 0x101820FFu, 0x8090A0FFu},
    {"menu/loadsavemenu/button.tga", 32, 8, 0x5080B0FFu, 0xFFFFFFFFu},
    {"menu/loadsavemenu/exit.tga", 8, 8, 0xB04040FFu, 0xFFFFFFFFu},
    {"menu/loadsavemenu/scroll_top.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/loadsavemenu/scroll_bottom.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/loadsavemenu/scroll_back.tga", 8, 32, 0x202020FFu, 0x606060FFu},
    {"menu/loadsavemenu/scroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    // The gallery: backdrop, the slots' dark screens, a gold frame whose top-left 39 x 30
    // texels the thumbnails show, its page buttons; the picture view's backdrop, frame and
    // buttons. Frames are clear inside.
    {"menu/gallery/galleryback.tga", 64, 48, 0x182030FFu, 0x182030FFu},
    {"menu/gallery/screen.tga", 16, 12, 0x080808FFu, 0x404040FFu},
    {"menu/gallery/frame.tga", 64, 32, 0x00000000u, 0xD0A040FFu, 39, 30},
    {"menu/gallery/frameback.tga", 8, 8, 0x000000A0u, 0x000000A0u},
    {"menu/gallery/button.tga", 32, 8, 0x5080B0FFu, 0xFFFFFFFFu},
    {"menu/pictureview/pictureviewback.tga", 64, 48, 0x101418FFu, 0x101418FFu},
    {"menu/pictureview/frame.tga", 64, 48, 0x00000000u, 0xD0A040FFu},
    {"menu/pictureview/button.tga", 32, 8, 0x5080B0FFu, 0xFFFFFFFFu},
    {"menu/pictureview/exit.tga", 8, 8, 0xB04040FFu, 0xFFFFFFFFu},
    // The notice: a dark strip and its close button.
    {"menu/notice/noticeback.tga", 64, 16, 0x1A2430E8u, 0x8090A0FFu},
    {"menu/notice/exit.tga", 8, 8, 0xB04040FFu, 0xFFFFFFFFu},
    // The instruction panel: an opaque green panel, its buttons and the speaker.
    {"menu/instructionpanel/instructionpanel.tga", 64, 48, 0x2E5A3CFFu, 0xA0D0B0FFu},
    {"menu/instructionpanel/exit.tga", 8, 8, 0xB04040FFu, 0xFFFFFFFFu},
    {"menu/instructionpanel/speaker.tga", 8, 8, 0xD0B040FFu, 0xFFFFFFFFu},
    {"menu/instructionpanel/button.tga", 32, 8, 0x4A8A5AFFu, 0xD0F0D8FFu},
    // The in-game options: the panel and the buttons under their captions.
    {"menu/ingameoptions/ingameoptionsback.tga", 64, 64, 0x283848FFu, 0xC0D0E0FFu},
    {"menu/ingameoptions/button.tga", 64, 16, 0x3070B0FFu, 0xD0E0F0FFu},
    // The deposit line and the news line (opaque, as the bars' backdrops are).
    {"menu/deposit/depositback.tga", 64, 8, 0x202830FFu, 0x8090A0FFu},
    {"menu/news/newsback.tga", 64, 8, 0x1A2430FFu, 0x8090A0FFu},
    {"menu/news/button.tga", 16, 8, 0x5080B0FFu, 0xFFFFFFFFu},
    // The front menu bar: its backdrop, the red and green halves of the satisfaction bars,
    // the level and its progress, the list toggles and the button pairs (the selected look
    // brighter).
    {"menu/frontmenu/frontmenuback.tga", 64, 24, 0x1E2A36FFu, 0x8090A0FFu},
    {"menu/frontmenu/barred.tga", 32, 4, 0xB03030FFu, 0xB03030FFu},
    {"menu/frontmenu/bargreen.tga", 32, 4, 0x30B030FFu, 0x30B030FFu},
    {"menu/frontmenu/levelempty.tga", 32, 4, 0x404040FFu, 0x404040FFu},
    {"menu/frontmenu/levelfull.tga", 32, 4, 0xD0B030FFu, 0xD0B030FFu},
    {"menu/frontmenu/progressback.tga", 32, 4, 0x303030FFu, 0x303030FFu},
    {"menu/frontmenu/progressfull.tga", 32, 4, 0x4080D0FFu, 0x4080D0FFu},
    {"menu/frontmenu/listbutton.tga", 8, 8, 0x5060A0FFu, 0xFFFFFFFFu},
    {"menu/frontmenu/listbutton_selected.tga", 8, 8, 0x80A0F0FFu, 0xFFFFFFFFu},
    {"menu/frontmenu/button.tga", 16, 8, 0x5080B0FFu, 0xFFFFFFFFu},
    {"menu/frontmenu/button_selected.tga", 16, 8, 0x80B0E0FFu, 0xFFFFFFFFu},
    // The radar map: the frame (the map shows it until the terrain's texture comes), a clear
    // view overlay, the icons' prototype, the buttons, the speed toggles and the weather.
    {"menu/radarmap/radarframe.tga", 32, 32, 0x5A6470FFu, 0x5A6470FFu},
    {"menu/radarmap/radarmapfov.tga", 8, 8, 0x00000000u, 0x00000000u},
    {"menu/radarmap/icon.tga", 8, 8, 0xFFFFFFFFu, 0xFFFFFFFFu},
    {"menu/radarmap/mainmenu.tga", 16, 8, 0x5080B0FFu, 0xFFFFFFFFu},
    {"menu/radarmap/screenshot.tga", 16, 8, 0x70A070FFu, 0xFFFFFFFFu},
    {"menu/radarmap/undo.tga", 16, 8, 0xA07050FFu, 0xFFFFFFFFu},
    {"menu/radarmap/redo.tga", 16, 8, 0x50A0A0FFu, 0xFFFFFFFFu},
    {"menu/radarmap/hideindication.tga", 16, 8, 0xA050A0FFu, 0xFFFFFFFFu},
    {"menu/radarmap/showindication.tga", 16, 8, 0x603060FFu, 0xFFFFFFFFu},
    {"menu/radarmap/zoomin.tga", 16, 8, 0x60C060FFu, 0xFFFFFFFFu},
    {"menu/radarmap/zoomout.tga", 16, 8, 0x408040FFu, 0xFFFFFFFFu},
    {"menu/radarmap/left.tga", 8, 8, 0x8080C0FFu, 0xFFFFFFFFu},
    {"menu/radarmap/right.tga", 8, 8, 0xC08080FFu, 0xFFFFFFFFu},
    {"menu/radarmap/speed_off.tga", 8, 8, 0x506070FFu, 0xFFFFFFFFu},
    {"menu/radarmap/speed_on.tga", 8, 8, 0xE0C040FFu, 0xFFFFFFFFu},
    {"menu/radarmap/sun.tga", 8, 8, 0xF0D040FFu, 0xFFFFFFFFu},
    {"menu/radarmap/cloudysun.tga", 8, 8, 0xC0C080FFu, 0xFFFFFFFFu},
    {"menu/radarmap/clouds.tga", 8, 8, 0x909090FFu, 0xFFFFFFFFu},
    {"menu/radarmap/lightrain.tga", 8, 8, 0x6080C0FFu, 0xFFFFFFFFu},
    {"menu/radarmap/lightsnow.tga", 8, 8, 0xD0E0F0FFu, 0xFFFFFFFFu},
    {"menu/radarmap/rain.tga", 8, 8, 0x3050A0FFu, 0xFFFFFFFFu},
    {"menu/radarmap/snow.tga", 8, 8, 0xF8F8F8FFu, 0x8090A0FFu},
    {"menu/radarmap/storm.tga", 8, 8, 0x404060FFu, 0xFFFFFFFFu},
    // The mouse gesture help: its backdrop and item, and two frames of each image (the same
    // fill, the frame of the second darker), the any-direction animation's among them.
    {"menu/mousegesture/gestureback.tga", 32, 32, 0x203040D0u, 0x8090A0FFu},
    {"menu/mousegesture/gestureitem.tga", 32, 32, 0x304050FFu, 0x304050FFu},
    {"menu/mousegesture/downleft_0001.tga", 16, 16, 0xC04040FFu, 0xFFFFFFFFu},
    {"menu/mousegesture/downleft_0002.tga", 16, 16, 0xC04040FFu, 0x404040FFu},
    {"menu/mousegesture/downright_0001.tga", 16, 16, 0x40C040FFu, 0xFFFFFFFFu},
    {"menu/mousegesture/downright_0002.tga", 16, 16, 0x40C040FFu, 0x404040FFu},
    {"menu/mousegesture/down_0001.tga", 16, 16, 0x4040C0FFu, 0xFFFFFFFFu},
    {"menu/mousegesture/down_0002.tga", 16, 16, 0x4040C0FFu, 0x404040FFu},
    {"menu/mousegesture/left_0001.tga", 16, 16, 0xC0C040FFu, 0xFFFFFFFFu},
    {"menu/mousegesture/left_0002.tga", 16, 16, 0xC0C040FFu, 0x404040FFu},
    {"menu/mousegesture/right_0001.tga", 16, 16, 0xC040C0FFu, 0xFFFFFFFFu},
    {"menu/mousegesture/right_0002.tga", 16, 16, 0xC040C0FFu, 0x404040FFu},
    {"menu/mousegesture/upleft_0001.tga", 16, 16, 0x804020FFu, 0xFFFFFFFFu},
    {"menu/mousegesture/upleft_0002.tga", 16, 16, 0x804020FFu, 0x404040FFu},
    {"menu/mousegesture/upright_0001.tga", 16, 16, 0x208040FFu, 0xFFFFFFFFu},
    {"menu/mousegesture/upright_0002.tga", 16, 16, 0x208040FFu, 0x404040FFu},
    {"menu/mousegesture/up_0001.tga", 16, 16, 0x40E0E0FFu, 0xFFFFFFFFu},
    {"menu/mousegesture/up_0002.tga", 16, 16, 0x40E0E0FFu, 0x404040FFu},
    {"menu/mousegesture/leftclick_0001.tga", 16, 16, 0xE0E0E0FFu, 0xFFFFFFFFu},
    {"menu/mousegesture/leftclick_0002.tga", 16, 16, 0xE0E0E0FFu, 0x404040FFu},
    {"menu/mousegesture/any_direction_0001.tga", 16, 16, 0xE08040FFu, 0xFFFFFFFFu},
    {"menu/mousegesture/any_direction_0002.tga", 16, 16, 0xE08040FFu, 0x404040FFu},
    // The world map's airport label: a background per kind of target (the line's anchor
    // under it is never shown) and the markers of the last and the target city.
    {"menu/piemenu/airportback.tga", 32, 8, 0x1E5AA0FFu, 0x1E5AA0FFu},
    {"menu/piemenu/airplaneback.tga", 32, 8, 0x2E8A4AFFu, 0x2E8A4AFFu},
    {"menu/piemenu/lineanchor.tga", 4, 4, 0xFFFFFFFFu, 0xFFFFFFFFu},
    {"menu/piemenu/citynamea.tga", 8, 8, 0xC08030FFu, 0xC08030FFu},
    {"menu/piemenu/citynameb.tga", 8, 8, 0x30C0C0FFu, 0x30C0C0FFu},
    // The airplane configurator's bar: its panel and a flat colour per button (sell and buy
    // share a place, so that a probe tells which shows).
    {"menu/airplaneconfigurator/airplaneconfiguratorback.tga", 64, 8, 0x24303CFFu, 0x8090A0FFu},
    {"menu/airplaneconfigurator/sell.tga", 32, 8, 0xB05030FFu, 0xB05030FFu},
    {"menu/airplaneconfigurator/buy.tga", 32, 8, 0x30A050FFu, 0x30A050FFu},
    {"menu/airplaneconfigurator/cabineditor.tga", 32, 8, 0x7050B0FFu, 0x7050B0FFu},
    {"menu/airplaneconfigurator/airplanelist.tga", 32, 8, 0x3070C0FFu, 0x3070C0FFu},
    {"menu/airplaneconfigurator/customize.tga", 32, 8, 0xC0A030FFu, 0xC0A030FFu},
    // The airplane list: its panel, the same-kind and the two sort toggles, the rival bosses'
    // portraits, the cells that measure its rows and its scroll bar; a row's background, its
    // selected marker, the condition bar's two parts, the observe button and the three crew
    // states (red below the least crew, amber enough, green full).
    {"menu/airplanelist/airplanelistback.tga", 32, 64, 0x2C3440FFu, 0x2C3440FFu},
    {"menu/airplanelist/selected_off.tga", 8, 8, 0x506070FFu, 0x506070FFu},
    {"menu/airplanelist/selected_on.tga", 8, 8, 0x70B0E0FFu, 0x70B0E0FFu},
    {"menu/airplanelist/decay_off.tga", 8, 8, 0x605050FFu, 0x605050FFu},
    {"menu/airplanelist/decay_on.tga", 8, 8, 0xE09060FFu, 0xE09060FFu},
    {"menu/airplanelist/loadfactor_off.tga", 8, 8, 0x506050FFu, 0x506050FFu},
    {"menu/airplanelist/loadfactor_on.tga", 8, 8, 0x90E070FFu, 0x90E070FFu},
    {"menu/airplanelist/brenwick.tga", 16, 16, 0x8A5A3AFFu, 0x8A5A3AFFu},
    {"menu/airplanelist/valdane.tga", 16, 16, 0x3A5A8AFFu, 0x3A5A8AFFu},
    {"menu/airplanelist/morostin.tga", 16, 16, 0x6A3A7AFFu, 0x6A3A7AFFu},
    {"menu/airplanelist/pellagri.tga", 16, 16, 0x3A7A5AFFu, 0x3A7A5AFFu},
    {"menu/airplanelist/tarrabo.tga", 16, 16, 0x8A7A3AFFu, 0x8A7A3AFFu},
    {"menu/airplanelist/listentry.tga", 8, 8, 0x303030FFu, 0x303030FFu},
    {"menu/airplanelist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/airplanelist/scrollitem_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/airplanelist/scrollitem_back.tga", 8, 32, 0x202020FFu, 0x202020FFu},
    {"menu/airplanelist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/airplanelistentry/infoback.tga", 32, 8, 0x344A5CFFu, 0x344A5CFFu},
    {"menu/airplanelistentry/selected.tga", 4, 8, 0xF0E020FFu, 0xF0E020FFu},
    {"menu/airplanelistentry/icon.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/airplanelistentry/barred.tga", 16, 4, 0xD02828FFu, 0xD02828FFu},
    {"menu/airplanelistentry/bargreen.tga", 16, 4, 0x28C838FFu, 0x28C838FFu},
    {"menu/airplanelistentry/observe.tga", 8, 8, 0x40A0E0FFu, 0x40A0E0FFu},
    {"menu/airplanelistentry/staffrequired.tga", 8, 8, 0xE03030FFu, 0xE03030FFu},
    {"menu/airplanelistentry/staffsufficient.tga", 8, 8, 0xE0B030FFu, 0xE0B030FFu},
    {"menu/airplanelistentry/staffoptimum.tga", 8, 8, 0x30D050FFu, 0x30D050FFu},
    // The airport list: its panel, the continent toggles, the home button, the cells that
    // measure its rows and its scroll bar; a row's background, selected and home markers and
    // one picture per continent.
    {"menu/airportlist/airportlistback.tga", 32, 64, 0x283848FFu, 0x283848FFu},
    {"menu/airportlist/continent_off.tga", 8, 8, 0x505860FFu, 0x505860FFu},
    {"menu/airportlist/continent_on.tga", 8, 8, 0xD0B040FFu, 0xD0B040FFu},
    {"menu/airportlist/home.tga", 8, 8, 0xE04060FFu, 0xE04060FFu},
    {"menu/airportlist/listentry.tga", 8, 8, 0x303030FFu, 0x303030FFu},
    {"menu/airportlist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/airportlist/scrollitem_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/airportlist/scrollitem_back.tga", 8, 32, 0x202020FFu, 0x202020FFu},
    {"menu/airportlist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/airportlistentry/infoback.tga", 32, 8, 0x3C5064FFu, 0x3C5064FFu},
    {"menu/airportlistentry/selected.tga", 4, 8, 0xF0E020FFu, 0xF0E020FFu},
    {"menu/airportlistentry/icon.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/airportlistentry/home.tga", 8, 8, 0xE04060FFu, 0xE04060FFu},
    {"menu/airportlistentry/africa.tga", 8, 8, 0xA06030FFu, 0xA06030FFu},
    {"menu/airportlistentry/asia.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/airportlistentry/australia.tga", 8, 8, 0xE0A000FFu, 0xE0A000FFu},
    {"menu/airportlistentry/europe.tga", 8, 8, 0x4060D0FFu, 0x4060D0FFu},
    {"menu/airportlistentry/northamerica.tga", 8, 8, 0x40A040FFu, 0x40A040FFu},
    {"menu/airportlistentry/southamerica.tga", 8, 8, 0x30B0A0FFu, 0x30B0A0FFu},
    // The new game's windows: the avatar creation's backdrop, one flat colour per portrait and
    // office, the mission and free-play selections' panels, rows, markers (locked red, open
    // blue) and buttons, the profile chooser's and the avatar selection's panels.
    {"menu/avatarcreate/avatarcreateback.tga", 64, 48, 0x1E2A3CFFu, 0x1E2A3CFFu},
    {"menu/avatarcreate/brenwick.tga", 8, 8, 0x3CA0DCFFu, 0x3CA0DCFFu},
    {"menu/avatarcreate/brenwick_office.tga", 8, 8, 0x28506EFFu, 0x28506EFFu},
    {"menu/avatarcreate/button.tga", 8, 8, 0x3070B0B0u, 0xD0E0F0FFu},
    {"menu/avatarcreate/logo.tga", 8, 8, 0xF0F0F0FFu, 0xF0F0F0FFu},
    {"menu/avatarcreate/morostin.tga", 8, 8, 0xC83C3CFFu, 0xC83C3CFFu},
    {"menu/avatarcreate/morostin_office.tga", 8, 8, 0x642828FFu, 0x642828FFu},
    {"menu/avatarcreate/pellagri.tga", 8, 8, 0xA05AC8FFu, 0xA05AC8FFu},
    {"menu/avatarcreate/quenfeld.tga", 8, 8, 0x46C8B4FFu, 0x46C8B4FFu},
    {"menu/avatarcreate/scroll_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/avatarcreate/scroll_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/avatarcreate/scroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/avatarcreate/scroll_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/avatarcreate/tarrabo.tga", 8, 8, 0xDCA028FFu, 0xDCA028FFu},
    {"menu/avatarcreate/tarrabo_office.tga", 8, 8, 0x6E5020FFu, 0x6E5020FFu},
    {"menu/avatarcreate/valdane.tga", 8, 8, 0x5AB45AFFu, 0x5AB45AFFu},
    {"menu/avatarcreate/valdane_office.tga", 8, 8, 0x2E5A2EFFu, 0x2E5A2EFFu},
    {"menu/avatarselection/avatarselectionback.tga", 64, 48, 0x304860FFu, 0x304860FFu},
    {"menu/avatarselection/button.tga", 8, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/avatarselection/scroll_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/avatarselection/scroll_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/avatarselection/scroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/avatarselection/scroll_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/freeplayselection/button.tga", 8, 8, 0x3070B0B0u, 0xD0E0F0FFu},
    {"menu/freeplayselection/continent_off.tga", 8, 8, 0x505860FFu, 0x505860FFu},
    {"menu/freeplayselection/continent_on.tga", 8, 8, 0xD0B040FFu, 0xD0B040FFu},
    {"menu/freeplayselection/decrease.tga", 8, 8, 0x4080C0FFu, 0xD0E0F0FFu},
    {"menu/freeplayselection/description_scroll_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/freeplayselection/description_scroll_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/freeplayselection/description_scroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/freeplayselection/description_scroll_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/freeplayselection/disable.tga", 8, 8, 0xB04040FFu, 0xD0E0F0FFu},
    {"menu/freeplayselection/enable.tga", 8, 8, 0x40B050FFu, 0xD0E0F0FFu},
    {"menu/freeplayselection/freeplayselectionback.tga", 64, 48, 0x1E2A3CFFu, 0x1E2A3CFFu},
    {"menu/freeplayselection/increase.tga", 8, 8, 0x40C080FFu, 0xD0E0F0FFu},
    {"menu/freeplayselection/listentry.tga", 8, 8, 0x303030FFu, 0x303030FFu},
    {"menu/freeplayselection/scrollitem_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/freeplayselection/scrollitem_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/freeplayselection/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/freeplayselection/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/freeplayselectionentry/africa.tga", 8, 8, 0xA06030FFu, 0xA06030FFu},
    {"menu/freeplayselectionentry/asia.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/freeplayselectionentry/australia.tga", 8, 8, 0xE0A000FFu, 0xE0A000FFu},
    {"menu/freeplayselectionentry/europe.tga", 8, 8, 0x4060D0FFu, 0x4060D0FFu},
    {"menu/freeplayselectionentry/icon.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/freeplayselectionentry/infoback.tga", 8, 8, 0x3C5064FFu, 0x3C5064FFu},
    {"menu/freeplayselectionentry/northamerica.tga", 8, 8, 0x40A060FFu, 0x40A060FFu},
    {"menu/freeplayselectionentry/selected.tga", 8, 8, 0xF0E020FFu, 0xF0E020FFu},
    {"menu/freeplayselectionentry/southamerica.tga", 8, 8, 0x80C040FFu, 0x80C040FFu},
    {"menu/missionselection/button.tga", 8, 8, 0x3070B0B0u, 0xD0E0F0FFu},
    {"menu/missionselection/decrease.tga", 8, 8, 0x4080C0FFu, 0xD0E0F0FFu},
    {"menu/missionselection/description_scroll_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/missionselection/description_scroll_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/missionselection/description_scroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/missionselection/description_scroll_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/missionselection/disable.tga", 8, 8, 0xB04040FFu, 0xD0E0F0FFu},
    {"menu/missionselection/enable.tga", 8, 8, 0x40B050FFu, 0xD0E0F0FFu},
    {"menu/missionselection/increase.tga", 8, 8, 0x40C080FFu, 0xD0E0F0FFu},
    {"menu/missionselection/listentry.tga", 8, 8, 0x303030FFu, 0x303030FFu},
    {"menu/missionselection/mission_scroll_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/missionselection/mission_scroll_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/missionselection/mission_scroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/missionselection/mission_scroll_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/missionselection/missionselectionback.tga", 64, 48, 0x1E2A3CFFu, 0x1E2A3CFFu},
    {"menu/missionselectionentry/icon.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/missionselectionentry/listentryback.tga", 8, 8, 0x3C5064FFu, 0x3C5064FFu},
    {"menu/missionselectionentry/locked.tga", 8, 8, 0xB4283CFFu, 0xB4283CFFu},
    {"menu/missionselectionentry/selected.tga", 8, 8, 0xF0E020FFu, 0xF0E020FFu},
    {"menu/missionselectionentry/solved.tga", 8, 8, 0x30D050FFu, 0x30D050FFu},
    {"menu/missionselectionentry/unlocked.tga", 8, 8, 0x3CB4DCFFu, 0x3CB4DCFFu},
    {"menu/usermanager/button.tga", 8, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/usermanager/scroll_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/usermanager/scroll_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/usermanager/scroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/usermanager/scroll_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/usermanager/usermanagerback.tga", 64, 48, 0x304860FFu, 0x304860FFu},
    // The airport information window: its panel, the description page's own, the tabs, the
    // lines' backgrounds (the full-width one clear) and the description's scroll bar.
    {"menu/airportinfo/airportinfoback.tga", 32, 64, 0x2A3A30FFu, 0x2A3A30FFu},
    {"menu/airportinfo/descriptionback.tga", 32, 64, 0x3A2A48FFu, 0x3A2A48FFu},
    {"menu/airportinfo/tab_off.tga", 16, 8, 0x506070FFu, 0x506070FFu},
    {"menu/airportinfo/tab_on.tga", 16, 8, 0x70A0D0FFu, 0x70A0D0FFu},
    {"menu/airportinfo/headerback.tga", 32, 8, 0x506080FFu, 0x506080FFu},
    {"menu/airportinfo/valueback.tga", 32, 8, 0x404850FFu, 0x404850FFu},
    {"menu/airportinfo/textentryfull.tga", 8, 8, 0x00000000u, 0x00000000u},
    {"menu/airportinfo/scrolldescription_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/airportinfo/scrolldescription_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/airportinfo/scrolldescription_back.tga", 8, 32, 0x202020FFu, 0x202020FFu},
    {"menu/airportinfo/scrolldescription_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    // The object information window: its two panels, the markers, icons, bars, tabs, table
    // backgrounds and scroll bar, each of its own colour.
    {"menu/objectinfo/objectinfoback.tga", 32, 64, 0x2C4A5EFFu, 0x2C4A5EFFu},
    {"menu/objectinfo/purchaseback.tga", 32, 64, 0x4A3A2CFFu, 0x4A3A2CFFu},
    {"menu/objectinfo/anchor_objectinfo.tga", 8, 8, 0x78C709FFu, 0x78C709FFu},
    {"menu/objectinfo/setposition_objectinfo.tga", 8, 8, 0xF26DE1FFu, 0xF26DE1FFu},
    {"menu/objectinfo/exitobjectinfo.tga", 8, 8, 0x1C7264FFu, 0x1C7264FFu},
    {"menu/objectinfo/glossary.tga", 8, 8, 0x9D5807FFu, 0x9D5807FFu},
    {"menu/objectinfo/editname.tga", 8, 8, 0x7559C7FFu, 0x7559C7FFu},
    {"menu/objectinfo/enable.tga", 8, 8, 0x44F23CFFu, 0x44F23CFFu},
    {"menu/objectinfo/disable.tga", 8, 8, 0x72052AFFu, 0x72052AFFu},
    {"menu/objectinfo/male.tga", 8, 8, 0x467C9DFFu, 0x467C9DFFu},
    {"menu/objectinfo/female.tga", 8, 8, 0xBBC731FFu, 0xBBC731FFu},
    {"menu/objectinfo/pregnant.tga", 8, 8, 0xC10CF2FFu, 0xC10CF2FFu},
    {"menu/objectinfo/sterilized.tga", 8, 8, 0x337253FFu, 0x337253FFu},
    {"menu/objectinfo/pubescent.tga", 8, 8, 0x9D3F27FFu, 0x9D3F27FFu},
    {"menu/objectinfo/infantil.tga", 8, 8, 0x091AC7FFu, 0x091AC7FFu},
    {"menu/objectinfo/open.tga", 8, 8, 0x9FF26DFFu, 0x9FF26DFFu},
    {"menu/objectinfo/close.tga", 8, 8, 0x721C56FFu, 0x721C56FFu},
    {"menu/objectinfo/bloom.tga", 8, 8, 0x07979DFFu, 0x07979DFFu},
    {"menu/objectinfo/mellow.tga", 8, 8, 0xC7AC59FFu, 0xC7AC59FFu},
    {"menu/objectinfo/satisfaction.tga", 8, 8, 0x8F3CF2FFu, 0x8F3CF2FFu},
    {"menu/objectinfo/satwork.tga", 8, 8, 0x057217FFu, 0x057217FFu},
    {"menu/objectinfo/filllevel.tga", 8, 8, 0x9D4651FFu, 0x9D4651FFu},
    {"menu/objectinfo/satisfactionred.tga", 8, 8, 0x3170C7FFu, 0x3170C7FFu},
    {"menu/objectinfo/satisfactiongreen.tga", 8, 8, 0xAFF20CFFu, 0xAFF20CFFu},
    {"menu/objectinfo/attractivenessempty.tga", 8, 8, 0x723372FFu, 0x723372FFu},
    {"menu/objectinfo/attractivenessfull.tga", 8, 8, 0x279D7AFFu, 0x279D7AFFu},
    {"menu/objectinfo/salesvalue_icon.tga", 8, 8, 0xC75809FFu, 0xC75809FFu},
    {"menu/objectinfo/tab_off.tga", 8, 8, 0x7D6DF2FFu, 0x7D6DF2FFu},
    {"menu/objectinfo/tab_on.tga", 8, 8, 0x2B721CFFu, 0x2B721CFFu},
    {"menu/objectinfo/tab.tga", 8, 8, 0x9D074CFFu, 0x9D074CFFu},
    {"menu/objectinfo/tab_3colums.tga", 8, 8, 0x59ACC7FFu, 0x59ACC7FFu},
    {"menu/objectinfo/purchasetab_3colums.tga", 8, 8, 0xF2E93CFFu, 0xF2E93CFFu},
    {"menu/objectinfo/tab_sbar.tga", 8, 8, 0x4D0572FFu, 0x4D0572FFu},
    {"menu/objectinfo/containerback.tga", 8, 8, 0x469D66FFu, 0x469D66FFu},
    {"menu/objectinfo/scroll_top.tga", 8, 8, 0xC73D31FFu, 0xC73D31FFu},
    {"menu/objectinfo/scroll_bottom.tga", 8, 8, 0x0C3DF2FFu, 0x0C3DF2FFu},
    {"menu/objectinfo/scroll_back.tga", 8, 8, 0x537233FFu, 0x537233FFu},
    {"menu/objectinfo/scroll_thumb.tga", 8, 8, 0x9D2785FFu, 0x9D2785FFu},
    {"menu/objectinfo/sbarback.tga", 8, 8, 0x09C7B7FFu, 0x09C7B7FFu},
    {"menu/objectinfo/sbarred.tga", 8, 8, 0xF2BF6DFFu, 0xF2BF6DFFu},
    {"menu/objectinfo/sbargreen.tga", 8, 8, 0x381C72FFu, 0x381C72FFu},
    {"menu/objectinfo/barback.tga", 8, 8, 0x079D0DFFu, 0x079D0DFFu},
    {"menu/objectinfo/barred.tga", 8, 8, 0xC75975FFu, 0xC75975FFu},
    {"menu/objectinfo/bargreen.tga", 8, 8, 0x3C9FF2FFu, 0x3C9FF2FFu},
    // The airplane information window: its panel, the two position markers, the rename
    // button, the tabs, the rows' backgrounds and the bars' two parts; the part information
    // panel's own panel and rows.
    {"menu/airplaneinfo/airplaneinfoback.tga", 32, 64, 0x2E3A4AFFu, 0x2E3A4AFFu},
    {"menu/airplaneinfo/marker.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/airplaneinfo/rename.tga", 16, 8, 0x6A7A50FFu, 0x6A7A50FFu},
    {"menu/airplaneinfo/tab_off.tga", 16, 8, 0x506070FFu, 0x506070FFu},
    {"menu/airplaneinfo/tab_on.tga", 16, 8, 0x70A0D0FFu, 0x70A0D0FFu},
    {"menu/airplaneinfo/headerback.tga", 32, 8, 0x5A6A90FFu, 0x5A6A90FFu},
    {"menu/airplaneinfo/valueback.tga", 32, 8, 0x48505CFFu, 0x48505CFFu},
    {"menu/airplaneinfo/barred.tga", 16, 4, 0xC83030FFu, 0xC83030FFu},
    {"menu/airplaneinfo/bargreen.tga", 16, 4, 0x30B840FFu, 0x30B840FFu},
    {"menu/airplanepartinfo/airplanepartinfoback.tga", 32, 64, 0x3A3A2EFFu, 0x3A3A2EFFu},
    {"menu/airplanepartinfo/headerback.tga", 32, 8, 0x6A6A50FFu, 0x6A6A50FFu},
    {"menu/airplanepartinfo/valueback.tga", 32, 8, 0x505048FFu, 0x505048FFu},
    // The cabin part list and its rows, the cabin part information panel, the airplane part
    // list (its six kind toggles and pictures) and its rows: every control its own flat colour.
    {"menu/cabinepartlist/cabinepartlistback.tga", 32, 64, 0x2A3A34FFu, 0x2A3A34FFu},
    {"menu/cabinepartlist/selected_off.tga", 8, 8, 0x506070FFu, 0x506070FFu},
    {"menu/cabinepartlist/selected_on.tga", 8, 8, 0x70B0E0FFu, 0x70B0E0FFu},
    {"menu/cabinepartlist/cabinepart_off.tga", 8, 8, 0x505a50FFu, 0x505a50FFu},
    {"menu/cabinepartlist/cabinepart_on.tga", 8, 8, 0x80D080FFu, 0x80D080FFu},
    {"menu/cabinepartlist/extra_off.tga", 8, 8, 0x5a5050FFu, 0x5a5050FFu},
    {"menu/cabinepartlist/extra_on.tga", 8, 8, 0xD08080FFu, 0xD08080FFu},
    {"menu/cabinepartlist/listentry.tga", 8, 8, 0x303030FFu, 0x303030FFu},
    {"menu/cabinepartlist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/cabinepartlist/scrollitem_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/cabinepartlist/scrollitem_back.tga", 8, 32, 0x202020FFu, 0x202020FFu},
    {"menu/cabinepartlist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/cabinepartlistentry/infoback.tga", 32, 8, 0x3C5448FFu, 0x3C5448FFu},
    {"menu/cabinepartlistentry/selected.tga", 4, 8, 0xF0E020FFu, 0xF0E020FFu},
    {"menu/cabinepartlistentry/attached.tga", 4, 8, 0x20E0F0FFu, 0x20E0F0FFu},
    {"menu/cabinepartlistentry/icon.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/cabinepartinfo/cabinepartinfoback.tga", 32, 16, 0x2E3A2EFFu, 0x2E3A2EFFu},
    {"menu/cabinepartinfo/headerback.tga", 32, 8, 0x506A50FFu, 0x506A50FFu},
    {"menu/cabinepartinfo/valueback.tga", 32, 8, 0x485048FFu, 0x485048FFu},
    {"menu/airplanepartlist/airplanepartlistback.tga", 32, 64, 0x34342AFFu, 0x34342AFFu},
    {"menu/airplanepartlist/marker.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/airplanepartlist/engine_off.tga", 8, 8, 0x505050FFu, 0x505050FFu},
    {"menu/airplanepartlist/engine_on.tga", 8, 8, 0xE0E0E0FFu, 0xE0E0E0FFu},
    {"menu/airplanepartlist/noses_off.tga", 8, 8, 0x505058FFu, 0x505058FFu},
    {"menu/airplanepartlist/noses_on.tga", 8, 8, 0xE0E0F0FFu, 0xE0E0F0FFu},
    {"menu/airplanepartlist/tailpieces_off.tga", 8, 8, 0x505850FFu, 0x505850FFu},
    {"menu/airplanepartlist/tailpieces_on.tga", 8, 8, 0xE0F0E0FFu, 0xE0F0E0FFu},
    {"menu/airplanepartlist/undercarriages_off.tga", 8, 8, 0x585050FFu, 0x585050FFu},
    {"menu/airplanepartlist/undercarriages_on.tga", 8, 8, 0xF0E0E0FFu, 0xF0E0E0FFu},
    {"menu/airplanepartlist/wings_off.tga", 8, 8, 0x585850FFu, 0x585850FFu},
    {"menu/airplanepartlist/wings_on.tga", 8, 8, 0xF0F0E0FFu, 0xF0F0E0FFu},
    {"menu/airplanepartlist/fuselages_off.tga", 8, 8, 0x505858FFu, 0x505858FFu},
    {"menu/airplanepartlist/fuselages_on.tga", 8, 8, 0xE0F0F0FFu, 0xE0F0F0FFu},
    {"menu/airplanepartlist/engines.tga", 16, 8, 0xA06030FFu, 0xA06030FFu},
    {"menu/airplanepartlist/noses.tga", 16, 8, 0x3060A0FFu, 0x3060A0FFu},
    {"menu/airplanepartlist/tailpieces.tga", 16, 8, 0x30A060FFu, 0x30A060FFu},
    {"menu/airplanepartlist/undercarriages.tga", 16, 8, 0xA03060FFu, 0xA03060FFu},
    {"menu/airplanepartlist/wings.tga", 16, 8, 0x60A030FFu, 0x60A030FFu},
    {"menu/airplanepartlist/fuselages.tga", 16, 8, 0x6030A0FFu, 0x6030A0FFu},
    {"menu/airplanepartlist/listentry.tga", 8, 8, 0x303030FFu, 0x303030FFu},
    {"menu/airplanepartlist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/airplanepartlist/scrollitem_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/airplanepartlist/scrollitem_back.tga", 8, 32, 0x202020FFu, 0x202020FFu},
    {"menu/airplanepartlist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/airplanepartlistentry/infoback.tga", 32, 8, 0x4A4A34FFu, 0x4A4A34FFu},
    {"menu/airplanepartlistentry/selected.tga", 4, 8, 0xF0E020FFu, 0xF0E020FFu},
    {"menu/airplanepartlistentry/attached.tga", 4, 8, 0x20E0F0FFu, 0x20E0F0FFu},
    {"menu/airplanepartlistentry/icon.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    // The icon table's prototype pictures.
    {"menu/iconsize/icon.tga", 8, 8, 0xFFFFFFFFu, 0xFFFFFFFFu},
    // The dialogs: the multiple-choice rows (a blue bar, the selected row gold, its continue
    // green), the hidden markers, and the text window's dark red panel with its own buttons
    // and scroll bar; every control its own flat colour, so that a probe knows what it sees.
    {"menu/dialog/marker.tga", 8, 8, 0xFF00FFFFu, 0xFF00FFFFu},
    {"menu/dialogentry/dialogentry.tga", 64, 8, 0x2850A0FFu, 0x2850A0FFu},
    {"menu/dialogentry/selectedentry.tga", 64, 8, 0xC09020FFu, 0xC09020FFu},
    {"menu/dialogentry/button.tga", 32, 8, 0x30A050FFu, 0x30A050FFu},
    {"menu/dialogtext/dialogtextback.tga", 64, 32, 0x6A2030FFu, 0x6A2030FFu},
    {"menu/dialogtext/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/dialogtext/speaker.tga", 8, 8, 0xD0C040FFu, 0xD0C040FFu},
    {"menu/dialogtext/button.tga", 32, 8, 0x4070C0FFu, 0x4070C0FFu},
    {"menu/dialogtext/scroll_back.tga", 8, 32, 0x302028FFu, 0x302028FFu},
    {"menu/dialogtext/scroll_top.tga", 8, 8, 0x8060A0FFu, 0x8060A0FFu},
    {"menu/dialogtext/scroll_bottom.tga", 8, 8, 0x6080A0FFu, 0x6080A0FFu},
    {"menu/dialogtext/scroll_thumb.tga", 8, 8, 0xA0A0A0FFu, 0xA0A0A0FFu},
    // The balance window: its frame, tabs and exit; the table's background, the bosses'
    // portraits (one flat colour each, so that a probe tells them apart) on their column
    // backgrounds, the player's column marker, the clear places the portraits take their
    // rectangles from, and the day and zoom buttons; the comparison's panel, cards, the
    // same portraits and the objective's solved and unsolved marks.
    {"menu/statistic/statisticback.tga", 64, 64, 0x1C2430FFu, 0x8090A0FFu},
    {"menu/statistic/depositback.tga", 32, 8, 0x2C3C50FFu, 0x2C3C50FFu},
    {"menu/statistic/tab_off.tga", 16, 8, 0x405060FFu, 0x405060FFu},
    {"menu/statistic/tab_on.tga", 16, 8, 0x6090C0FFu, 0x6090C0FFu},
    {"menu/statistic/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/statistic_profitloss/tabmodeback.tga", 64, 64, 0x222C38FFu, 0x222C38FFu},
    {"menu/statistic_profitloss/brenwick.tga", 8, 8, 0xC83C3CFFu, 0xC83C3CFFu},
    {"menu/statistic_profitloss/valdane.tga", 8, 8, 0x3C6EC8FFu, 0x3C6EC8FFu},
    {"menu/statistic_profitloss/tarrabo.tga", 8, 8, 0x3CAA50FFu, 0x3CAA50FFu},
    {"menu/statistic_profitloss/morostin.tga", 8, 8, 0xD2AA28FFu, 0xD2AA28FFu},
    {"menu/statistic_profitloss/bossback.tga", 8, 8, 0x485468FFu, 0x485468FFu},
    {"menu/statistic_profitloss/bossbackmirror.tga", 8, 8, 0x343C4AFFu, 0x343C4AFFu},
    {"menu/statistic_profitloss/place.tga", 8, 8, 0x00000000u, 0x00000000u},
    {"menu/statistic_profitloss/selectedcolumn.tga", 8, 2, 0xE0C040FFu, 0xE0C040FFu},
    {"menu/statistic_profitloss/button.tga", 16, 8, 0x3070B0FFu, 0x3070B0FFu},
    {"menu/statistic_compare/compareback.tga", 64, 64, 0x1C2430FFu, 0x8090A0FFu},
    {"menu/statistic_compare/cardback.tga", 32, 32, 0x2A3646FFu, 0x2A3646FFu},
    {"menu/statistic_compare/place.tga", 8, 8, 0x00000000u, 0x00000000u},
    {"menu/statistic_compare/brenwick.tga", 8, 8, 0xC83C3CFFu, 0xC83C3CFFu},
    {"menu/statistic_compare/valdane.tga", 8, 8, 0x3C6EC8FFu, 0x3C6EC8FFu},
    {"menu/statistic_compare/tarrabo.tga", 8, 8, 0x3CAA50FFu, 0x3CAA50FFu},
    {"menu/statistic_compare/morostin.tga", 8, 8, 0xD2AA28FFu, 0xD2AA28FFu},
    {"menu/statistic_compare/solved.tga", 8, 8, 0x40C040FFu, 0x40C040FFu},
    {"menu/statistic_compare/unsolved.tga", 8, 8, 0xC04040FFu, 0xC04040FFu},
    {"menu/statistic_compare/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    // The flight info window: its panel, the quit button, the page tabs, the rows'
    // backgrounds and bars, the clear city marks, the event list's cells and scroll bar; its
    // event rows on two stripes with the review button; the maintenance window's panel, its
    // exit and the step buttons (increase green, decrease orange; the unused switches grey).
    {"menu/flightinfo/flightinfoback.tga", 32, 64, 0x2E3A4AFFu, 0x2E3A4AFFu},
    {"menu/flightinfo/quitflight.tga", 16, 8, 0xB05030FFu, 0xB05030FFu},
    {"menu/flightinfo/tab_off.tga", 16, 8, 0x506070FFu, 0x506070FFu},
    {"menu/flightinfo/tab_on.tga", 16, 8, 0x70A0D0FFu, 0x70A0D0FFu},
    {"menu/flightinfo/valueback.tga", 32, 8, 0x48505CFFu, 0x48505CFFu},
    {"menu/flightinfo/barred.tga", 16, 4, 0xC83030FFu, 0xC83030FFu},
    {"menu/flightinfo/bargreen.tga", 16, 4, 0x30B840FFu, 0x30B840FFu},
    {"menu/flightinfo/cityname.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/flightinfo/listentry.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/flightinfo/scroll_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/flightinfo/scroll_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/flightinfo/scroll_back.tga", 8, 32, 0x202020FFu, 0x202020FFu},
    {"menu/flightinfo/scroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/flightinfoentry/listback1.tga", 32, 8, 0x3A4A5EFFu, 0x3A4A5EFFu},
    {"menu/flightinfoentry/listback2.tga", 32, 8, 0x2A3646FFu, 0x2A3646FFu},
    {"menu/flightinfoentry/review.tga", 16, 8, 0x3070B0FFu, 0x3070B0FFu},
    {"menu/maintenanceinfo/maintenanceinfoback.tga", 32, 32, 0x3A3A2EFFu, 0x3A3A2EFFu},
    {"menu/maintenanceinfo/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/maintenanceinfo/valueback.tga", 32, 8, 0x505048FFu, 0x505048FFu},
    {"menu/maintenanceinfo/barred.tga", 16, 4, 0xC83030FFu, 0xC83030FFu},
    {"menu/maintenanceinfo/bargreen.tga", 16, 4, 0x30B840FFu, 0x30B840FFu},
    {"menu/maintenanceinfo/increase.tga", 8, 8, 0x40C040FFu, 0x40C040FFu},
    {"menu/maintenanceinfo/decrease.tga", 8, 8, 0xE08030FFu, 0xE08030FFu},
    {"menu/maintenanceinfo/enable.tga", 8, 8, 0x808080FFu, 0x808080FFu},
    {"menu/maintenanceinfo/disable.tga", 8, 8, 0x606060FFu, 0x606060FFu},
    // The route windows: the list's panel, toggles in dim (off) and bright (on) flat colours, the
    // bosses in their portrait colours; the rows' markers (rented green, rented by several blue,
    // the unreachable row's dark veil); the route info's panel, tabs, rows and bars.
    {"menu/routelist/routelistback.tga", 32, 64, 0x2C3C40FFu, 0x2C3C40FFu},
    {"menu/routelist/routelisticon.tga", 8, 8, 0x60A0D0FFu, 0xFFFFFFFFu},
    {"menu/routelist/rentedroutelisticon.tga", 8, 8, 0xD0A060FFu, 0xFFFFFFFFu},
    {"menu/routelist/brenwick.tga", 16, 16, 0xC83C3CFFu, 0xC83C3CFFu},
    {"menu/routelist/brenwick_off.tga", 8, 8, 0x641E1EFFu, 0x641E1EFFu},
    {"menu/routelist/brenwick_on.tga", 8, 8, 0xC83C3CFFu, 0xFFFFFFFFu},
    {"menu/routelist/valdane.tga", 16, 16, 0x3C6EC8FFu, 0x3C6EC8FFu},
    {"menu/routelist/valdane_off.tga", 8, 8, 0x1E3764FFu, 0x1E3764FFu},
    {"menu/routelist/valdane_on.tga", 8, 8, 0x3C6EC8FFu, 0xFFFFFFFFu},
    {"menu/routelist/morostin.tga", 16, 16, 0xD2AA28FFu, 0xD2AA28FFu},
    {"menu/routelist/morostin_off.tga", 8, 8, 0x695514FFu, 0x695514FFu},
    {"menu/routelist/morostin_on.tga", 8, 8, 0xD2AA28FFu, 0xFFFFFFFFu},
    {"menu/routelist/tarrabo.tga", 16, 16, 0x3CAA50FFu, 0x3CAA50FFu},
    {"menu/routelist/tarrabo_off.tga", 8, 8, 0x1E5528FFu, 0x1E5528FFu},
    {"menu/routelist/tarrabo_on.tga", 8, 8, 0x3CAA50FFu, 0xFFFFFFFFu},
    {"menu/routelist/pellagri.tga", 16, 16, 0x3A7A5AFFu, 0x3A7A5AFFu},
    {"menu/routelist/numroutepassenger_off.tga", 8, 8, 0x505868FFu, 0x505868FFu},
    {"menu/routelist/numroutepassenger_on.tga", 8, 8, 0x70B0E0FFu, 0xFFFFFFFFu},
    {"menu/routelist/load_off.tga", 8, 8, 0x585068FFu, 0x585068FFu},
    {"menu/routelist/load_on.tga", 8, 8, 0xA070E0FFu, 0xFFFFFFFFu},
    {"menu/routelist/distance_off.tga", 8, 8, 0x506858FFu, 0x506858FFu},
    {"menu/routelist/distance_on.tga", 8, 8, 0x70E0A0FFu, 0xFFFFFFFFu},
    {"menu/routelist/rentable_off.tga", 8, 8, 0x605848FFu, 0x605848FFu},
    {"menu/routelist/rentable_on.tga", 8, 8, 0xE0C060FFu, 0xFFFFFFFFu},
    {"menu/routelist/controlled_off.tga", 8, 8, 0x485860FFu, 0x485860FFu},
    {"menu/routelist/controlled_on.tga", 8, 8, 0x60C0E0FFu, 0xFFFFFFFFu},
    {"menu/routelist/maintainance_off.tga", 8, 8, 0x604848FFu, 0x604848FFu},
    {"menu/routelist/maintainance_on.tga", 8, 8, 0xE07060FFu, 0xFFFFFFFFu},
    {"menu/routelist/place.tga", 8, 8, 0x00000000u, 0x00000000u},
    {"menu/routelist/listentry.tga", 8, 8, 0x303030FFu, 0x303030FFu},
    {"menu/routelist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/routelist/scrollitem_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/routelist/scrollitem_back.tga", 8, 32, 0x202020FFu, 0x202020FFu},
    {"menu/routelist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/routelistentry/listentryback.tga", 32, 8, 0x34505CFFu, 0x34505CFFu},
    {"menu/routelistentry/selected.tga", 4, 8, 0xF0E020FFu, 0xF0E020FFu},
    {"menu/routelistentry/routeflight.tga", 8, 8, 0x3080E0FFu, 0x3080E0FFu},
    {"menu/routelistentry/maintainance.tga", 8, 8, 0xE08030FFu, 0xE08030FFu},
    {"menu/routelistentry/maintainance_small.tga", 8, 8, 0xE0C030FFu, 0xE0C030FFu},
    {"menu/routelistentry/autofly.tga", 8, 8, 0x8080A0FFu, 0x8080A0FFu},
    {"menu/routelistentry/convey.tga", 8, 8, 0x80A080FFu, 0x80A080FFu},
    {"menu/routelistentry/image.tga", 4, 4, 0xE060C0FFu, 0xE060C0FFu},
    {"menu/routelistentry/brokenlink.tga", 8, 8, 0xA03030FFu, 0xA03030FFu},
    {"menu/routelistentry/rentedroute.tga", 8, 8, 0x40D060FFu, 0x40D060FFu},
    {"menu/routelistentry/rentedroute_serveral.tga", 8, 8, 0x40A0F0FFu, 0x40A0F0FFu},
    {"menu/routelistentry/overlaybar.tga", 8, 8, 0x10101090u, 0x10101090u},
    {"menu/routeinfo/routeinfoback.tga", 32, 64, 0x2A3444FFu, 0x8090A0FFu},
    {"menu/routeinfo/tab_off.tga", 16, 8, 0x405060FFu, 0x405060FFu},
    {"menu/routeinfo/tab_on.tga", 16, 8, 0x6090C0FFu, 0x6090C0FFu},
    {"menu/routeinfo/headerback.tga", 32, 8, 0x384858FFu, 0x384858FFu},
    {"menu/routeinfo/valueback.tga", 16, 8, 0x22303CFFu, 0x22303CFFu},
    {"menu/routeinfo/barred.tga", 16, 8, 0xC84040FFu, 0xC84040FFu},
    {"menu/routeinfo/bargreen.tga", 16, 8, 0x40B050FFu, 0x40B050FFu},
    {"menu/routeinfo/enable.tga", 8, 8, 0x40C040FFu, 0xFFFFFFFFu},
    {"menu/routeinfo/disable.tga", 8, 8, 0x606870FFu, 0x606870FFu},
    {"menu/routeinfo/increase.tga", 8, 8, 0x3070B0FFu, 0xFFFFFFFFu},
    {"menu/routeinfo/decrease.tga", 8, 8, 0xB07030FFu, 0xFFFFFFFFu},
    {"menu/routeinfo/button.tga", 32, 8, 0x3070B0FFu, 0xFFFFFFFFu},
    // The order windows: the list's panel and tab icons (market blue, signed gold), its rows'
    // marks (order flight blue, VIP violet, planned green, late red, the veil over an order the
    // planned airplane cannot fly); the info window's panel, rows and buttons; the planning tabs.
    {"menu/orderlist/orderlistback.tga", 32, 64, 0x2C3C40FFu, 0x2C3C40FFu},
    {"menu/orderlist/availableordericon.tga", 8, 8, 0x60A0D0FFu, 0xFFFFFFFFu},
    {"menu/orderlist/signedordericon.tga", 8, 8, 0xD0A060FFu, 0xFFFFFFFFu},
    {"menu/orderlist/listentry.tga", 8, 8, 0x303030FFu, 0x303030FFu},
    {"menu/orderlist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0x4080C0FFu},
    {"menu/orderlist/scrollitem_bottom.tga", 8, 8, 0x40C080FFu, 0x40C080FFu},
    {"menu/orderlist/scrollitem_back.tga", 8, 32, 0x202020FFu, 0x202020FFu},
    {"menu/orderlist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xC0A040FFu},
    {"menu/orderlistentry/listentryback.tga", 32, 8, 0x34505CFFu, 0x34505CFFu},
    {"menu/orderlistentry/selected.tga", 4, 8, 0xF0E020FFu, 0xF0E020FFu},
    {"menu/orderlistentry/orderflight.tga", 8, 8, 0x3080E0FFu, 0x3080E0FFu},
    {"menu/orderlistentry/vipflight.tga", 8, 8, 0xB050E0FFu, 0xB050E0FFu},
    {"menu/orderlistentry/minpassenger.tga", 4, 4, 0xE0E0E0FFu, 0xE0E0E0FFu},
    {"menu/orderlistentry/scheduledordericon.tga", 8, 8, 0x40D060FFu, 0x40D060FFu},
    {"menu/orderlistentry/failed.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/orderlistentry/overlaybar.tga", 8, 8, 0x10101090u, 0x10101090u},
    {"menu/orderinfo/orderinfoback.tga", 32, 64, 0x2A3444FFu, 0x8090A0FFu},
    {"menu/orderinfo/headerback.tga", 32, 8, 0x384858FFu, 0x384858FFu},
    {"menu/orderinfo/valueback.tga", 16, 8, 0x22303CFFu, 0x22303CFFu},
    {"menu/orderinfo/button.tga", 32, 8, 0x3070B0FFu, 0xFFFFFFFFu},
    {"menu/flightplanning/tab_off.tga", 16, 8, 0x405060FFu, 0x405060FFu},
    {"menu/flightplanning/tab_on.tga", 16, 8, 0x6090C0FFu, 0x6090C0FFu},
    // The status frames and their pages: dark panels, grey tabs, red exits, red bars under
    // green ones; the quest rows' strip, the markers green (solved) and red (unsolved), the
    // selection a gold strip; clear cells that only measure the grids.
    {"menu/avatarstatus/avatarstatusback.tga", 64, 64, 0x1E2A36FFu, 0x8090A0FFu},
    {"menu/avatarstatus/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/avatarstatus/tab.tga", 16, 8, 0x4A5A6AFFu, 0xA0B0C0FFu},
    {"menu/objectivelist/objectivelistback.tga", 64, 64, 0x243240FFu, 0x243240FFu},
    {"menu/objectivelist/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/objectivelist/place.tga", 8, 8, 0x00000000u, 0x00000000u},
    {"menu/objectivelist/scroll_top.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/objectivelist/scroll_bottom.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/objectivelist/scroll_back.tga", 8, 32, 0x303C48FFu, 0x303C48FFu},
    {"menu/objectivelist/scroll_thumb.tga", 8, 8, 0xB0B8C0FFu, 0xB0B8C0FFu},
    // The shop: a dark blue board, grey cells with a gold selection frame, green buy.
    {"menu/shopping/shoppingback.tga", 64, 64, 0x1C2A44FFu, 0x8090B0FFu},
    {"menu/shopping/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/shopping/inventoryitem.tga", 16, 16, 0x3A4660FFu, 0x5A6680FFu},
    {"menu/shopping/selecteditem.tga", 16, 16, 0x00000000u, 0xE0B030FFu},
    {"menu/shopping/scroll_top.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/shopping/scroll_bottom.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/shopping/scroll_back.tga", 8, 8, 0x202830FFu, 0x202830FFu},
    {"menu/shopping/scroll_thumb.tga", 8, 8, 0xB0B8C0FFu, 0xB0B8C0FFu},
    {"menu/shopping/decrease.tga", 8, 8, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/shopping/increase.tga", 8, 8, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/shopping/buy.tga", 32, 16, 0x30A050FFu, 0xD0F0D0FFu},
    {"menu/shopping/closeshopping.tga", 16, 8, 0x6070A0FFu, 0xFFFFFFFFu},
    {"menu/shopping/exitshopping.tga", 16, 8, 0xA06040FFu, 0xFFFFFFFFu},
    {"menu/shopping/openshopping.tga", 16, 16, 0xE0A020FFu, 0xFFFFFFFFu},
    // The inventory: a dark green board, grey cells, the selection a gold frame and the
    // equipped mark a green corner; "use" green, "delete" red.
    {"menu/inventory/inventoryback.tga", 64, 64, 0x1C3428FFu, 0x80A090FFu},
    {"menu/inventory/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/inventory/item.tga", 16, 16, 0x3A4660FFu, 0x5A6680FFu},
    {"menu/inventory/selecteditem.tga", 16, 16, 0x00000000u, 0xE0B030FFu},
    {"menu/inventory/attacheditem.tga", 8, 8, 0x30D050FFu, 0x30D050FFu},
    {"menu/inventory/scroll_top.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/inventory/scroll_bottom.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/inventory/scroll_back.tga", 8, 8, 0x202830FFu, 0x202830FFu},
    {"menu/inventory/scroll_thumb.tga", 8, 8, 0xB0B8C0FFu, 0xB0B8C0FFu},
    {"menu/inventory/use.tga", 32, 16, 0x30A050FFu, 0xD0F0D0FFu},
    {"menu/inventory/delete.tga", 32, 16, 0xB04030FFu, 0xF0D0D0FFu},
    // The inventory bar: a dark strip, one colour per item category.
    {"menu/frontmenu_inventory/frontmenu_inventoryback.tga", 16, 64, 0x1C3428FFu, 0x80A090FFu},
    {"menu/frontmenu_inventory/tool.tga", 16, 16, 0x8080A0FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_inventory/clothes.tga", 16, 16, 0xE8C860FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_inventory/cure.tga", 16, 16, 0xE04060FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_inventory/fodder.tga", 16, 16, 0x60B040FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_inventory/traintool.tga", 16, 16, 0x30B0A0FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_inventory/treasure.tga", 16, 16, 0xE0A020FFu, 0xFFFFFFFFu},
    // The build menu: a dark slate board, grey cells and categories, gold selection frames;
    // each toggle dark when off and light when on, each action and tool its own colour.
    {"menu/buildoptions/buildoptionsback.tga", 64, 64, 0x28303CFFu, 0x8090A0FFu},
    {"menu/buildoptions/item.tga", 16, 16, 0x3A4660FFu, 0x5A6680FFu},
    {"menu/buildoptions/selecteditem.tga", 16, 16, 0x00000000u, 0xE0B030FFu},
    {"menu/buildoptions/category.tga", 16, 8, 0x404A58FFu, 0x707A88FFu},
    {"menu/buildoptions/selectedcategory.tga", 16, 8, 0x00000000u, 0xE0B030FFu},
    {"menu/buildoptions/scroll_top.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/buildoptions/scroll_bottom.tga", 8, 8, 0x8090A0FFu, 0x8090A0FFu},
    {"menu/buildoptions/scroll_back.tga", 8, 8, 0x202830FFu, 0x202830FFu},
    {"menu/buildoptions/scroll_thumb.tga", 8, 8, 0xB0B8C0FFu, 0xB0B8C0FFu},
    {"menu/buildoptions/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/buildoptions/buy.tga", 32, 16, 0x30A050FFu, 0xD0F0D0FFu},
    {"menu/buildoptions/hire.tga", 32, 16, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/buildoptions/use.tga", 32, 16, 0x30A0A0FFu, 0xD0F0F0FFu},
    {"menu/buildoptions/back.tga", 32, 16, 0x806040FFu, 0xF0E0D0FFu},
    {"menu/buildoptions/customize_big.tga", 32, 16, 0xA050A0FFu, 0xF0D0F0FFu},
    {"menu/buildoptions/gridfree.tga", 16, 16, 0x404040FFu, 0x808080FFu},
    {"menu/buildoptions/gridbased.tga", 16, 16, 0xC0C0C0FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/sort_attractiveness_off.tga", 16, 16, 0x504030FFu, 0x807060FFu},
    {"menu/buildoptions/sort_attractiveness_on.tga", 16, 16, 0xE0B040FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/sort_alphabetical_off.tga", 16, 16, 0x304050FFu, 0x607080FFu},
    {"menu/buildoptions/sort_alphabetical_on.tga", 16, 16, 0x40A0E0FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/sort_value_off.tga", 16, 16, 0x305030FFu, 0x608060FFu},
    {"menu/buildoptions/sort_value_on.tga", 16, 16, 0x40D040FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/sort_status_off.tga", 16, 16, 0x503040FFu, 0x806070FFu},
    {"menu/buildoptions/sort_status_on.tga", 16, 16, 0xE040A0FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/female_off.tga", 16, 16, 0x503040FFu, 0x806070FFu},
    {"menu/buildoptions/female_on.tga", 16, 16, 0xE060A0FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/male_off.tga", 16, 16, 0x304050FFu, 0x607080FFu},
    {"menu/buildoptions/male_on.tga", 16, 16, 0x4080E0FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/baby_off.tga", 16, 16, 0x505030FFu, 0x808060FFu},
    {"menu/buildoptions/baby_on.tga", 16, 16, 0xE0E040FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/selected_off.tga", 16, 16, 0x404040FFu, 0x707070FFu},
    {"menu/buildoptions/selected_on.tga", 16, 16, 0xD0D0D0FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/rotateleft.tga", 16, 16, 0x30B0C0FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/rotateright.tga", 16, 16, 0x30C0B0FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/increase.tga", 16, 16, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/decrease.tga", 16, 16, 0xA06060FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/circle.tga", 16, 16, 0x8060C0FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/rectangle.tga", 16, 16, 0xC06080FFu, 0xFFFFFFFFu},
    {"menu/buildoptions/anchor.tga", 4, 4, 0x00000000u, 0x00000000u},
    // The build options bar: a dark strip, each build category its own colour, its selected
    // form the same colour lightened; the online bar's three buttons.
    {"menu/frontmenu_buildoptions/frontmenu_buildoptionsback.tga", 16, 64, 0x28303CFFu, 0x8090A0FFu},
    {"menu/frontmenu_buildoptions/decoration.tga", 16, 16, 0xB06030FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_buildoptions/decoration_selected.tga", 16, 16, 0xF0B080FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_buildoptions/device.tga", 16, 16, 0x6060B0FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_buildoptions/device_selected.tga", 16, 16, 0xB0B0F0FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_buildoptions/plant.tga", 16, 16, 0x40A040FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_buildoptions/plant_selected.tga", 16, 16, 0xA0F0A0FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_buildoptions/service.tga", 16, 16, 0xA0A040FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_buildoptions/service_selected.tga", 16, 16, 0xF0F0A0FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_buildoptions/terraform.tga", 16, 16, 0x806040FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_buildoptions/terraform_selected.tga", 16, 16, 0xD0B090FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_mmo/frontmenu_mmoback.tga", 16, 64, 0x28303CFFu, 0x8090A0FFu},
    {"menu/frontmenu_mmo/chat.tga", 16, 16, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_mmo/emotes.tga", 16, 16, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/frontmenu_mmo/friendlist.tga", 16, 16, 0x40C080FFu, 0xFFFFFFFFu},
    // The command panel: a dark strip; each command its own colour, so that a probe tells
    // which one slid into a slot.
    {"menu/command/commandback.tga", 64, 16, 0x20283AFFu, 0x607090FFu},
    {"menu/command/slot.tga", 8, 8, 0x00000000u, 0x00000000u},
    {"menu/command/take.tga", 16, 16, 0x40B040FFu, 0xFFFFFFFFu},
    {"menu/command/buy.tga", 16, 16, 0x3070D0FFu, 0xFFFFFFFFu},
    {"menu/command/operate.tga", 16, 16, 0xC08030FFu, 0xFFFFFFFFu},
    {"menu/command/talk.tga", 16, 16, 0xD040A0FFu, 0xFFFFFFFFu},
    {"menu/command/upgrade.tga", 16, 16, 0x30C0C0FFu, 0xFFFFFFFFu},
    // The avatar introduction: the layout's own black, and two pages for the last preset, each
    // one flat colour that a probe can tell apart.
    {"menu/avatarintro/avatarintroback.tga", 8, 8, 0x000000FFu, 0x000000FFu},
    {"menu/Avatarintroback/tarrabo/intro_01.png", 64, 48, 0x2060A0FFu, 0x2060A0FFu},
    {"menu/Avatarintroback/tarrabo/intro_02.png", 64, 48, 0xA06020FFu, 0xA06020FFu},
    {"menu/objectivelistentry/objectivelistentry.tga", 32, 8, 0x3A4E62FFu, 0x3A4E62FFu},
    {"menu/objectivelistentry/questicon.tga", 8, 8, 0x6878A0FFu, 0x6878A0FFu},
    {"menu/objectivelistentry/selecteditem.tga", 4, 8, 0xF0D030FFu, 0xF0D030FFu},
    {"menu/objectivelistentry/listentryback_status.tga", 16, 8, 0x2C3A48FFu, 0x2C3A48FFu},
    {"menu/objectivelistentry/solved.tga", 8, 8, 0x40C040FFu, 0x40C040FFu},
    {"menu/objectivelistentry/unsolved.tga", 8, 8, 0xC04040FFu, 0xC04040FFu},
    {"menu/objectivelistentry/readmore.tga", 8, 8, 0x5080C0FFu, 0xFFFFFFFFu},
    {"menu/avatarstatus_experience/experienceback.tga", 64, 32, 0x243240FFu, 0x243240FFu},
    {"menu/avatarstatus_experience/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/avatarstatus_experience/barred.tga", 16, 4, 0xD02828FFu, 0xD02828FFu},
    {"menu/avatarstatus_experience/bargreen.tga", 16, 4, 0x28C838FFu, 0x28C838FFu},
    {"menu/animalstatus/animalstatusback.tga", 64, 64, 0x2A3424FFu, 0x909C80FFu},
    {"menu/animalstatus/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/animalstatus/tab.tga", 16, 8, 0x566A4AFFu, 0xB0C0A0FFu},
    {"menu/animalstatus_care/careback.tga", 64, 32, 0x303C2CFFu, 0x303C2CFFu},
    {"menu/animalstatus_care/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/animalstatus_care/barred.tga", 16, 4, 0xD02828FFu, 0xD02828FFu},
    {"menu/animalstatus_care/bargreen.tga", 16, 4, 0x28C838FFu, 0x28C838FFu},
    {"menu/animalstatus_feat/featback.tga", 64, 64, 0x303C2CFFu, 0x303C2CFFu},
    {"menu/animalstatus_feat/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/animalstatus_feat/exitall.tga", 8, 8, 0xA02020FFu, 0xFFFFFFFFu},
    {"menu/animalstatus_feat/place.tga", 8, 8, 0x00000000u, 0x00000000u},
    {"menu/animalstatus_feat/descriptionback.tga", 32, 16, 0x252E22FFu, 0x252E22FFu},
    {"menu/animalstatus_feat/scroll_top.tga", 8, 8, 0x909C80FFu, 0x909C80FFu},
    {"menu/animalstatus_feat/scroll_bottom.tga", 8, 8, 0x909C80FFu, 0x909C80FFu},
    {"menu/animalstatus_feat/scroll_back.tga", 8, 32, 0x3A4636FFu, 0x3A4636FFu},
    {"menu/animalstatus_feat/scroll_thumb.tga", 8, 8, 0xC0C8B0FFu, 0xC0C8B0FFu},
    {"menu/animalstatus_feat_entry/selectedfeat.tga", 16, 16, 0x00000000u, 0xF0D030FFu},
    {"menu/animalstatus_feat_entry/feat.tga", 8, 8, 0x46543EFFu, 0x46543EFFu},
    {"menu/animalstatus_feat_entry/barred.tga", 16, 4, 0xD02828FFu, 0xD02828FFu},
    {"menu/animalstatus_feat_entry/bargreen.tga", 16, 4, 0x28C838FFu, 0x28C838FFu},
    {"menu/needstatus/needstatusback.tga", 32, 16, 0x283440FFu, 0x8090A0FFu},
    {"menu/needstatus/item.tga", 8, 8, 0x505860FFu, 0x505860FFu},
    {"menu/needstatus/barred.tga", 16, 4, 0xD02828FFu, 0xD02828FFu},
    {"menu/needstatus/bargreen.tga", 16, 4, 0x28C838FFu, 0x28C838FFu},
    // The help window: a dark pane and one flat colour per tab picture.
    {"menu/help/helpback.tga", 64, 64, 0x1C2630FFu, 0x8090A0FFu},
    {"menu/help/exit.tga", 8, 8, 0xD04040FFu, 0xD04040FFu},
    {"menu/help/tab_general.tga", 16, 8, 0x5070A0FFu, 0x5070A0FFu},
    {"menu/help/tab_fodder.tga", 16, 8, 0x70A050FFu, 0x70A050FFu},
    {"menu/help/tab_motion.tga", 16, 8, 0xA07050FFu, 0xA07050FFu},
    {"menu/help/tab_socialbehaviour.tga", 16, 8, 0xA05090FFu, 0xA05090FFu},
    {"menu/help/tab_environment.tga", 16, 8, 0x50A0A0FFu, 0x50A0A0FFu},
    {"menu/help/tab_plant_general.tga", 16, 8, 0x60A060FFu, 0x60A060FFu},
    {"menu/help/tab_condition.tga", 16, 8, 0xA0A050FFu, 0xA0A050FFu},
    {"menu/help/tab_offer.tga", 16, 8, 0xC08040FFu, 0xC08040FFu},
    // The balance chart: a dark pane behind the canvas and the legend, the legend's rows every
    // other one on a lighter strip, the line switches (green: drawn, grey: not), the time
    // buttons and each airline's marker in its boss's portrait colour, framed white when selected.
    {"menu/statistic_profitloss_chartmode/chartback.tga", 32, 32, 0x101820FFu, 0x506070FFu},
    {"menu/statistic_profitloss_chartmode/tabback.tga", 32, 32, 0x182028FFu, 0x506070FFu},
    {"menu/statistic_profitloss_chartmode/containerback.tga", 32, 8, 0x283848FFu, 0x283848FFu},
    {"menu/statistic_profitloss_chartmode/rawlabelbackcolor.tga", 8, 8, 0x283848FFu, 0x283848FFu},
    {"menu/statistic_profitloss_chartmode/enable.tga", 8, 8, 0x40C040FFu, 0xFFFFFFFFu},
    {"menu/statistic_profitloss_chartmode/disable.tga", 8, 8, 0x505860FFu, 0xA0A8B0FFu},
    {"menu/statistic_profitloss_chartmode/charttabscroll_top.tga", 8, 8, 0x8060A0FFu, 0x8060A0FFu},
    {"menu/statistic_profitloss_chartmode/charttabscroll_bottom.tga", 8, 8, 0x6080A0FFu, 0x6080A0FFu},
    {"menu/statistic_profitloss_chartmode/charttabscroll_back.tga", 8, 32, 0x302838FFu, 0x302838FFu},
    {"menu/statistic_profitloss_chartmode/charttabscroll_thumb.tga", 8, 8, 0xA0A0A0FFu, 0xA0A0A0FFu},
    {"menu/statistic_profitloss_chartmode/start.tga", 16, 8, 0x5080B0FFu, 0xFFFFFFFFu},
    {"menu/statistic_profitloss_chartmode/back.tga", 16, 8, 0x6090C0FFu, 0xFFFFFFFFu},
    {"menu/statistic_profitloss_chartmode/next.tga", 16, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/statistic_profitloss_chartmode/end.tga", 16, 8, 0x80B0E0FFu, 0xFFFFFFFFu},
    {"menu/statistic_profitloss_chartmode/zoomin.tga", 16, 8, 0x60C060FFu, 0xFFFFFFFFu},
    {"menu/statistic_profitloss_chartmode/zoomout.tga", 16, 8, 0x408040FFu, 0xFFFFFFFFu},
    {"menu/statistic_profitloss_chartmode/graph_brenwick.tga", 16, 16, 0xC83C3CFFu, 0xC83C3CFFu},
    {"menu/statistic_profitloss_chartmode/graph_valdane.tga", 16, 16, 0x3C6EC8FFu, 0x3C6EC8FFu},
    {"menu/statistic_profitloss_chartmode/graph_tarrabo.tga", 16, 16, 0x3CAA50FFu, 0x3CAA50FFu},
    {"menu/statistic_profitloss_chartmode/graph_morostin.tga", 16, 16, 0xD2AA28FFu, 0xD2AA28FFu},
    {"menu/statistic_profitloss_chartmode/selectedgraph_brenwick.tga", 16, 16, 0xC83C3CFFu, 0xFFFFFFFFu},
    {"menu/statistic_profitloss_chartmode/selectedgraph_valdane.tga", 16, 16, 0x3C6EC8FFu, 0xFFFFFFFFu},
    {"menu/statistic_profitloss_chartmode/selectedgraph_tarrabo.tga", 16, 16, 0x3CAA50FFu, 0xFFFFFFFFu},
    {"menu/statistic_profitloss_chartmode/selectedgraph_morostin.tga", 16, 16, 0xD2AA28FFu, 0xFFFFFFFFu},
    // The airplane's week plan: a slate panel, blue navigation, the seven week marks, the day's bar
    // with its white marker, dark translucent day covers, the period's gold row marks, clear
    // placeholders; its cells one flat colour per kind and phase, the embark cell brightest.
    {"menu/airplaneinfo_schedule/scheduleback.tga", 32, 32, 0x26323EFFu, 0x26323EFFu},
    {"menu/airplaneinfo_schedule/start.tga", 8, 8, 0x4070B0FFu, 0xFFFFFFFFu},
    {"menu/airplaneinfo_schedule/back.tga", 8, 8, 0x5080C0FFu, 0xFFFFFFFFu},
    {"menu/airplaneinfo_schedule/next.tga", 8, 8, 0x6090D0FFu, 0xFFFFFFFFu},
    {"menu/airplaneinfo_schedule/end.tga", 8, 8, 0x70A0E0FFu, 0xFFFFFFFFu},
    {"menu/airplaneinfo_schedule/endmarker.tga", 8, 8, 0xC04040FFu, 0xC04040FFu},
    {"menu/airplaneinfo_schedule/week.tga", 4, 4, 0xE0C040FFu, 0xE0C040FFu},
    {"menu/airplaneinfo_schedule/timebarback.tga", 16, 4, 0x404850FFu, 0x404850FFu},
    {"menu/airplaneinfo_schedule/timebar.tga", 16, 4, 0x60A0E0FFu, 0x60A0E0FFu},
    {"menu/airplaneinfo_schedule/timemarker.tga", 4, 8, 0xFFFFFFFFu, 0xFFFFFFFFu},
    {"menu/airplaneinfo_schedule/selectedbar.tga", 4, 8, 0xE0C040FFu, 0xE0C040FFu},
    {"menu/airplaneinfo_schedule/place.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/airplaneinfo_schedule/overlaybar.tga", 16, 4, 0x10141AB0u, 0x10141AB0u},
    {"menu/airplaneinfo_schedule/button.tga", 16, 8, 0x3070B0FFu, 0x3070B0FFu},
    {"menu/airplaneinfo_schedule/periodic.tga", 16, 8, 0x506070FFu, 0x506070FFu},
    {"menu/airplaneinfo_schedule/periodic_selected.tga", 16, 8, 0x40A060FFu, 0x40A060FFu},
    {"menu/airplaneinfo_schedule/decrease.tga", 8, 8, 0x806040FFu, 0xFFFFFFFFu},
    {"menu/airplaneinfo_schedule/increase.tga", 8, 8, 0x408060FFu, 0xFFFFFFFFu},
    {"menu/airplaneinfo_scheduleentry/autofly_embark.tga", 4, 8, 0xA0A0A0FFu, 0xA0A0A0FFu},
    {"menu/airplaneinfo_scheduleentry/autofly_flight.tga", 4, 8, 0x808080FFu, 0x808080FFu},
    {"menu/airplaneinfo_scheduleentry/autofly_disembark.tga", 4, 8, 0x606060FFu, 0x606060FFu},
    {"menu/airplaneinfo_scheduleentry/convey_embark.tga", 4, 8, 0xB070D0FFu, 0xB070D0FFu},
    {"menu/airplaneinfo_scheduleentry/convey_flight.tga", 4, 8, 0x9050B0FFu, 0x9050B0FFu},
    {"menu/airplaneinfo_scheduleentry/convey_disembark.tga", 4, 8, 0x703090FFu, 0x703090FFu},
    {"menu/airplaneinfo_scheduleentry/maintainance_embark.tga", 4, 8, 0xF0A030FFu, 0xF0A030FFu},
    {"menu/airplaneinfo_scheduleentry/maintainance_flight.tga", 4, 8, 0xC88020FFu, 0xC88020FFu},
    {"menu/airplaneinfo_scheduleentry/maintainance_disembark.tga", 4, 8, 0xA06010FFu, 0xA06010FFu},
    {"menu/airplaneinfo_scheduleentry/routeflight_embark.tga", 4, 8, 0x40A8F0FFu, 0x40A8F0FFu},
    {"menu/airplaneinfo_scheduleentry/routeflight_flight.tga", 4, 8, 0x3080D0FFu, 0x3080D0FFu},
    {"menu/airplaneinfo_scheduleentry/routeflight_disembark.tga", 4, 8, 0x2058A8FFu, 0x2058A8FFu},
    {"menu/airplaneinfo_scheduleentry/order_embark.tga", 4, 8, 0x50D870FFu, 0x50D870FFu},
    {"menu/airplaneinfo_scheduleentry/order_flight.tga", 4, 8, 0x38B058FFu, 0x38B058FFu},
    {"menu/airplaneinfo_scheduleentry/order_disembark.tga", 4, 8, 0x288840FFu, 0x288840FFu},
    {"menu/airplaneinfo_scheduleentry/fail_embark.tga", 4, 8, 0xE0303000u, 0xE03030FFu},
    {"menu/airplaneinfo_scheduleentry/fail_flight.tga", 4, 8, 0xE0303000u, 0xE03030FFu},
    {"menu/airplaneinfo_scheduleentry/fail_disembark.tga", 4, 8, 0xE0303000u, 0xE03030FFu},
    {"menu/airplaneinfo_scheduleentry/selected_embark.tga", 4, 8, 0xFFE84000u, 0xFFFFFFFFu},
    {"menu/airplaneinfo_scheduleentry/selected_flight.tga", 4, 8, 0xFFE84000u, 0xFFFFFFFFu},
    {"menu/airplaneinfo_scheduleentry/selected_disembark.tga", 4, 8, 0xFFE84000u, 0xFFFFFFFFu},
    {"menu/airplaneinfo_scheduleentry/delay.tga", 4, 4, 0xFF3030FFu, 0xFF3030FFu},
    {"menu/airplaneinfo_scheduleentry/locked.tga", 4, 4, 0x202020FFu, 0xFFFFFFFFu},
    {"menu/airplaneinfo_scheduleentry/event.tga", 4, 4, 0xFF40FFFFu, 0xFF40FFFFu},
    {"menu/airplaneinfo_scheduleentry/place.tga", 4, 4, 0x00000000u, 0x00000000u},
    // The staff windows: the list with its sort and filter toggles and its rows (the profession
    // icons blue, pink and amber), the info window, the crew tab (its places, the red marks of
    // required places, blue pilots and pink stewards) and the skills window.
    {"menu/stafflist/stafflistback.tga", 32, 64, 0x2C3440FFu, 0x2C3440FFu},
    {"menu/stafflist/alphabetical_off.tga", 8, 8, 0x2C3440FFu, 0xFFFFFFFFu},
    {"menu/stafflist/alphabetical_on.tga", 8, 8, 0x506070FFu, 0xFFFFFFFFu},
    {"menu/stafflist/salary_off.tga", 8, 8, 0x70B0E0FFu, 0xFFFFFFFFu},
    {"menu/stafflist/salary_on.tga", 8, 8, 0xE09060FFu, 0xFFFFFFFFu},
    {"menu/stafflist/motivation_off.tga", 8, 8, 0x90E070FFu, 0xFFFFFFFFu},
    {"menu/stafflist/motivation_on.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/stafflist/airplane_off.tga", 8, 8, 0x3A5A8AFFu, 0xFFFFFFFFu},
    {"menu/stafflist/airplane_on.tga", 8, 8, 0x8A5A3AFFu, 0xFFFFFFFFu},
    {"menu/stafflist/salaryexpectation_off.tga", 8, 8, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/stafflist/salaryexpectation_on.tga", 8, 8, 0xB04040FFu, 0xFFFFFFFFu},
    {"menu/stafflist/skill_off.tga", 8, 8, 0x40C0C0FFu, 0xFFFFFFFFu},
    {"menu/stafflist/skill_on.tga", 8, 8, 0xD0D040FFu, 0xFFFFFFFFu},
    {"menu/stafflist/pilot_off.tga", 8, 8, 0x2C3440FFu, 0xFFFFFFFFu},
    {"menu/stafflist/pilot_on.tga", 8, 8, 0x506070FFu, 0xFFFFFFFFu},
    {"menu/stafflist/stewardess_off.tga", 8, 8, 0x70B0E0FFu, 0xFFFFFFFFu},
    {"menu/stafflist/stewardess_on.tga", 8, 8, 0xE09060FFu, 0xFFFFFFFFu},
    {"menu/stafflist/consult_off.tga", 8, 8, 0x90E070FFu, 0xFFFFFFFFu},
    {"menu/stafflist/consult_on.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/stafflist/unassigned_off.tga", 8, 8, 0x3A5A8AFFu, 0xFFFFFFFFu},
    {"menu/stafflist/unassigned_on.tga", 8, 8, 0x8A5A3AFFu, 0xFFFFFFFFu},
    {"menu/stafflist/listentry.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/stafflist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/stafflist/scrollitem_bottom.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/stafflist/scrollitem_back.tga", 8, 32, 0x202020FFu, 0x202020FFu},
    {"menu/stafflist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/stafflistentry/infoback.tga", 32, 8, 0x506478FFu, 0x506478FFu},
    {"menu/stafflistentry/selected.tga", 4, 8, 0xE0C040FFu, 0xE0C040FFu},
    {"menu/stafflistentry/icon.tga", 8, 8, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/stafflistentry/pilot.tga", 8, 8, 0x3080E0FFu, 0x3080E0FFu},
    {"menu/stafflistentry/stewardess.tga", 8, 8, 0xE060A0FFu, 0xE060A0FFu},
    {"menu/stafflistentry/consult.tga", 8, 8, 0xE0A030FFu, 0xE0A030FFu},
    {"menu/stafflistentry/barred.tga", 16, 4, 0xA03030FFu, 0xA03030FFu},
    {"menu/stafflistentry/bargreen.tga", 16, 4, 0x40B040FFu, 0x40B040FFu},
    {"menu/stafflistentry/motivation.tga", 8, 8, 0xB04040FFu, 0xFFFFFFFFu},
    {"menu/stafflistentry/skill.tga", 8, 8, 0x40C0C0FFu, 0xFFFFFFFFu},
    {"menu/stafflistentry/salaryicon.tga", 8, 8, 0xD0D040FFu, 0xFFFFFFFFu},
    {"menu/stafflistentry/assigned.tga", 4, 8, 0x40C040FFu, 0x40C040FFu},
    {"menu/stafflistentry/unassigned.tga", 4, 8, 0x808080FFu, 0x808080FFu},
    // The park lists (animals, facilities, plants, visitors) and their rows: sort toggles blue,
    // filter toggles green, the satisfaction bar green over red, attractiveness amber.
    {"menu/animallist/animallistback.tga", 32, 64, 0x2C3440FFu, 0x2C3440FFu},
    {"menu/animallist/sort_alphabetical_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/animallist/sort_alphabetical_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/animallist/sort_status_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/animallist/sort_status_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/animallist/sort_value_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/animallist/sort_value_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/animallist/sort_attractiveness_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/animallist/sort_attractiveness_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/animallist/male_off.tga", 8, 8, 0x3A6040FFu, 0xFFFFFFFFu},
    {"menu/animallist/male_on.tga", 8, 8, 0x80C080FFu, 0xFFFFFFFFu},
    {"menu/animallist/female_off.tga", 8, 8, 0x3A6040FFu, 0xFFFFFFFFu},
    {"menu/animallist/female_on.tga", 8, 8, 0x80C080FFu, 0xFFFFFFFFu},
    {"menu/animallist/baby_off.tga", 8, 8, 0x3A6040FFu, 0xFFFFFFFFu},
    {"menu/animallist/baby_on.tga", 8, 8, 0x80C080FFu, 0xFFFFFFFFu},
    {"menu/animallist/selected_off.tga", 8, 8, 0x3A6040FFu, 0xFFFFFFFFu},
    {"menu/animallist/selected_on.tga", 8, 8, 0x80C080FFu, 0xFFFFFFFFu},
    {"menu/animallist/listentry.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/animallist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/animallist/scrollitem_bottom.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/animallist/scrollitem_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/animallist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/animallist/rename.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/animallist/sellallselected.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/animallist/sell.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/facilitylist/facilitylistback.tga", 32, 64, 0x2C3440FFu, 0x2C3440FFu},
    {"menu/facilitylist/sort_alphabetical_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/sort_alphabetical_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/sort_profit_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/sort_profit_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/sort_attractiveness_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/sort_attractiveness_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/selected_off.tga", 8, 8, 0x3A6040FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/selected_on.tga", 8, 8, 0x80C080FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/listentry.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/facilitylist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/scrollitem_bottom.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/scrollitem_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/facilitylist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/facilitylist/sellallselected.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/facilitylist/sell.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/facilitylist/closeallselected.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/facilitylist/openallselected.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/plantlist/plantlistback.tga", 32, 64, 0x2C3440FFu, 0x2C3440FFu},
    {"menu/plantlist/sort_alphabetical_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/plantlist/sort_alphabetical_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/plantlist/sort_status_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/plantlist/sort_status_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/plantlist/sort_value_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/plantlist/sort_value_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/plantlist/sort_attractiveness_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/plantlist/sort_attractiveness_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/plantlist/selected_off.tga", 8, 8, 0x3A6040FFu, 0xFFFFFFFFu},
    {"menu/plantlist/selected_on.tga", 8, 8, 0x80C080FFu, 0xFFFFFFFFu},
    {"menu/plantlist/listentry.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/plantlist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/plantlist/scrollitem_bottom.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/plantlist/scrollitem_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/plantlist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/plantlist/sellallselected.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/plantlist/sell.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/visitorlist/visitorlistback.tga", 32, 64, 0x2C3440FFu, 0x2C3440FFu},
    {"menu/visitorlist/sort_alphabetical_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/sort_alphabetical_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/sort_status_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/sort_status_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/sort_level_off.tga", 8, 8, 0x2C5070FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/sort_level_on.tga", 8, 8, 0x70A0D0FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/female_off.tga", 8, 8, 0x3A6040FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/female_on.tga", 8, 8, 0x80C080FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/male_off.tga", 8, 8, 0x3A6040FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/male_on.tga", 8, 8, 0x80C080FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/selected_off.tga", 8, 8, 0x3A6040FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/selected_on.tga", 8, 8, 0x80C080FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/listentry.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/visitorlist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/scrollitem_bottom.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/scrollitem_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/visitorlist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/visitorlist/sendhomeallselected.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/visitorlist/sendhome.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/animallistentry/infoback.tga", 32, 8, 0x506478FFu, 0x506478FFu},
    {"menu/animallistentry/selecteditem.tga", 4, 8, 0xE0C04060u, 0xE0C04060u},
    {"menu/animallistentry/icon.tga", 8, 8, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/animallistentry/satisfactionbargreen.tga", 16, 4, 0x40B040FFu, 0x40B040FFu},
    {"menu/animallistentry/satisfactionbarred.tga", 16, 4, 0xA03030FFu, 0xA03030FFu},
    {"menu/animallistentry/attractivenesslevelback.tga", 16, 4, 0x1C2430FFu, 0x1C2430FFu},
    {"menu/animallistentry/attractivenesslevel_empty.tga", 16, 4, 0x806020FFu, 0x806020FFu},
    {"menu/animallistentry/attractivenesslevel_full.tga", 16, 4, 0xE0B030FFu, 0xE0B030FFu},
    {"menu/plantlistentry/infoback.tga", 32, 8, 0x506478FFu, 0x506478FFu},
    {"menu/plantlistentry/selecteditem.tga", 4, 8, 0xE0C04060u, 0xE0C04060u},
    {"menu/plantlistentry/icon.tga", 8, 8, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/plantlistentry/satisfactionbargreen.tga", 16, 4, 0x40B040FFu, 0x40B040FFu},
    {"menu/plantlistentry/satisfactionbarred.tga", 16, 4, 0xA03030FFu, 0xA03030FFu},
    {"menu/plantlistentry/attractivenesslevelback.tga", 16, 4, 0x1C2430FFu, 0x1C2430FFu},
    {"menu/plantlistentry/attractivenesslevel_empty.tga", 16, 4, 0x806020FFu, 0x806020FFu},
    {"menu/plantlistentry/attractivenesslevel_full.tga", 16, 4, 0xE0B030FFu, 0xE0B030FFu},
    {"menu/facilitylistentry/infoback.tga", 32, 8, 0x506478FFu, 0x506478FFu},
    {"menu/facilitylistentry/selecteditem.tga", 4, 8, 0xE0C04060u, 0xE0C04060u},
    {"menu/facilitylistentry/icon.tga", 8, 8, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/facilitylistentry/attractiveness_empty.tga", 16, 4, 0x806020FFu, 0x806020FFu},
    {"menu/facilitylistentry/attractiveness_full.tga", 16, 4, 0xE0B030FFu, 0xE0B030FFu},
    {"menu/facilitylistentry/closedicon.tga", 8, 8, 0xC03030FFu, 0xFFFFFFFFu},
    {"menu/visitorlistentry/infoback.tga", 32, 8, 0x506478FFu, 0x506478FFu},
    {"menu/visitorlistentry/selecteditem.tga", 4, 8, 0xE0C04060u, 0xE0C04060u},
    {"menu/visitorlistentry/icon.tga", 8, 8, 0x60A060FFu, 0xFFFFFFFFu},
    {"menu/visitorlistentry/satisfactionbargreen.tga", 16, 4, 0x40B040FFu, 0x40B040FFu},
    {"menu/visitorlistentry/satisfactionbarred.tga", 16, 4, 0xA03030FFu, 0xA03030FFu},
    {"menu/visitorlistentry/attractivenesslevelback.tga", 16, 4, 0x1C2430FFu, 0x1C2430FFu},
    {"menu/visitorlistentry/attractivenesslevel_empty.tga", 16, 4, 0x806020FFu, 0x806020FFu},
    {"menu/visitorlistentry/attractivenesslevel_full.tga", 16, 4, 0xE0B030FFu, 0xE0B030FFu},
    // The news list and its rows.
    {"menu/newslist/newslistback.tga", 32, 64, 0x2C3440FFu, 0x2C3440FFu},
    {"menu/newslist/scrollitem_top.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/newslist/scrollitem_bottom.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/newslist/scrollitem_back.tga", 8, 8, 0x202020FFu, 0x202020FFu},
    {"menu/newslist/scrollitem_thumb.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/newslist/delete.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/newslist/delete_all.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/newslist/exit.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/newslist/newslistentry.tga", 4, 4, 0x00000000u, 0x00000000u},
    {"menu/newslistentry/newslistentry.tga", 32, 8, 0x506478FFu, 0x506478FFu},
    {"menu/newslistentry/selectedentry.tga", 4, 8, 0xE0C04060u, 0xE0C04060u},
    {"menu/staffinfo/staffinfoback.tga", 32, 32, 0x2E3A4AFFu, 0x2E3A4AFFu},
    {"menu/staffinfo/headerback.tga", 32, 8, 0x3A4A5EFFu, 0x3A4A5EFFu},
    {"menu/staffinfo/valueback.tga", 16, 8, 0x1C2430FFu, 0x1C2430FFu},
    {"menu/staffinfo/percentvalueback.tga", 8, 8, 0x1C2430FFu, 0x1C2430FFu},
    {"menu/staffinfo/barred.tga", 16, 4, 0xA03030FFu, 0xA03030FFu},
    {"menu/staffinfo/bargreen.tga", 16, 4, 0x40B040FFu, 0x40B040FFu},
    {"menu/staffinfo/decrease.tga", 8, 8, 0x2C3440FFu, 0xFFFFFFFFu},
    {"menu/staffinfo/increase.tga", 8, 8, 0x506070FFu, 0xFFFFFFFFu},
    {"menu/staffinfo/button.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
    {"menu/airplaneinfo_staff/airplaneinfo_staffback.tga", 64, 32, 0x26323EFFu, 0x26323EFFu},
    {"menu/airplaneinfo_staff/pslot.tga", 8, 8, 0x404850FFu, 0x8090A0FFu},
    {"menu/airplaneinfo_staff/required.tga", 8, 2, 0xE05030FFu, 0xE05030FFu},
    {"menu/airplaneinfo_staff/pilot.tga", 8, 8, 0x3080E0FFu, 0x3080E0FFu},
    {"menu/airplaneinfo_staff/selected.tga", 4, 8, 0xE0C040FFu, 0xE0C040FFu},
    {"menu/airplaneinfo_staff/barred.tga", 16, 4, 0xA03030FFu, 0xA03030FFu},
    {"menu/airplaneinfo_staff/bargreen.tga", 16, 4, 0x40B040FFu, 0x40B040FFu},
    {"menu/airplaneinfo_staff/sslot.tga", 8, 8, 0x404850FFu, 0x8090A0FFu},
    {"menu/airplaneinfo_staff/stewardess.tga", 8, 8, 0xE060A0FFu, 0xE060A0FFu},
    {"menu/skills/skillsback.tga", 32, 48, 0x2C3440FFu, 0x2C3440FFu},
    {"menu/skills/containerback.tga", 32, 4, 0x343C48FFu, 0x343C48FFu},
    {"menu/skills/barback.tga", 16, 4, 0x202020FFu, 0x606060FFu},
    {"menu/skills/barred.tga", 16, 4, 0xA03030FFu, 0xA03030FFu},
    {"menu/skills/bargreen.tga", 16, 4, 0x40B040FFu, 0x40B040FFu},
    {"menu/skills/disable.tga", 8, 8, 0x70B0E0FFu, 0xFFFFFFFFu},
    {"menu/skills/enable.tga", 8, 8, 0xE09060FFu, 0xFFFFFFFFu},
    {"menu/skills/skillsscroll_top.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/skills/skillsscroll_bottom.tga", 8, 8, 0x4080C0FFu, 0xFFFFFFFFu},
    {"menu/skills/skillsscroll_back.tga", 8, 32, 0x202020FFu, 0x202020FFu},
    {"menu/skills/skillsscroll_thumb.tga", 8, 8, 0xC0A040FFu, 0xFFFFFFFFu},
    {"menu/skills/button.tga", 32, 8, 0x3070B0FFu, 0xD0E0F0FFu},
};

// Icons, below the init folder's menu\icon folder: the radar map's kinds, flat bright colours
// that no terrain shows.
const MenuTexture kIcons[] = {
    {"radarmap/animal.tga", 8, 8, 0xFF00FFFFu, 0xFF00FFFFu},
    {"radarmap/avatar.tga", 8, 8, 0xFF8000FFu, 0xFF8000FFu},
    {"radarmap/shop.tga", 8, 8, 0x00FF40FFu, 0x00FF40FFu},
    {"radarmap/gate.tga", 8, 8, 0x00FFFFFFu, 0x00FFFFFFu},
    {"radarmap/vehicle.tga", 8, 8, 0xFFFF00FFu, 0xFFFF00FFu},
    {"radarmap/quest.tga", 8, 8, 0xFF2020FFu, 0xFF2020FFu},
    {"radarmap/selected.tga", 8, 8, 0xFFFFFFFFu, 0xFFFFFFFFu},
    // The souvenir stock: the model plane silver, the globe blue; the pennant waves in
    // three frames of red.
    {"souvenir/modelplane.tga", 8, 8, 0xC0C8D0FFu, 0xC0C8D0FFu},
    {"souvenir/globe.tga", 8, 8, 0x3060C0FFu, 0x3060C0FFu},
    {"pennant_0001.tga", 8, 8, 0xC02020FFu, 0xC02020FFu},
    {"pennant_0002.tga", 8, 8, 0xD03030FFu, 0xD03030FFu},
    {"pennant_0003.tga", 8, 8, 0xE04040FFu, 0xE04040FFu},
    // The hats: the cap blue, the straw hat straw yellow.
    {"hat/human_cap.tga", 8, 8, 0x2050C0FFu, 0x2050C0FFu},
    {"hat/human_strawhat.tga", 8, 8, 0xE8C860FFu, 0xE8C860FFu},
    // The decorations: the planter green, the bench brown, the fountain blue.
    {"decoration/planter.tga", 8, 8, 0x40A040FFu, 0x40A040FFu},
    {"decoration/bench.tga", 8, 8, 0x906030FFu, 0x906030FFu},
    {"decoration/fountain.tga", 8, 8, 0x3080E0FFu, 0x3080E0FFu},
    // The part lists' icons, in the folder of the part's data: one flat colour per part, so
    // that a probe tells the rows apart (the cheaper engine darker than the uprated one).
    {"cabin/seat_economy.tga", 8, 8, 0x4060A0FFu, 0x4060A0FFu},
    {"cabin/seat_comfort.tga", 8, 8, 0xA04060FFu, 0xA04060FFu},
    {"cabin/galley_economy.tga", 8, 8, 0x40A060FFu, 0x40A060FFu},
    {"cabin/galley_comfort.tga", 8, 8, 0xA0A040FFu, 0xA0A040FFu},
    {"cabin/screen_comfort.tga", 8, 8, 0x40A0A0FFu, 0x40A0A0FFu},
    {"airplane/widebody/widebody_engine.tga", 8, 8, 0x806020FFu, 0x806020FFu},
    {"airplane/widebody/widebody_engineplus.tga", 8, 8, 0xE0B040FFu, 0xE0B040FFu},
    {"airplane/widebody/widebody_fuselage.tga", 8, 8, 0x6080C0FFu, 0x6080C0FFu},
    {"airplane/widebody/widebody_fuselagestretch.tga", 8, 8, 0x80A0E0FFu, 0x80A0E0FFu},
    {"airplane/widebody/widebody_tank.tga", 8, 8, 0x60C080FFu, 0x60C080FFu},
    {"airplane/widebody/widebody_wing.tga", 8, 8, 0xC06080FFu, 0xC06080FFu},
    {"airplane/a486dx2/a486dx2_engine.tga", 8, 8, 0x602080FFu, 0x602080FFu},
    {"airplane/a486dx2/a486dx2_engineplus.tga", 8, 8, 0xB040E0FFu, 0xB040E0FFu},
    {"airplane/a486dx2/a486dx2_fuselage.tga", 8, 8, 0x2080C0FFu, 0x2080C0FFu},
    {"airplane/a486dx2/a486dx2_fuselagestretch.tga", 8, 8, 0x40A0E0FFu, 0x40A0E0FFu},
    {"airplane/a486dx2/a486dx2_tank.tga", 8, 8, 0x20C080FFu, 0x20C080FFu},
    {"airplane/a486dx2/a486dx2_wing.tga", 8, 8, 0xC02080FFu, 0xC02080FFu},
    // The needs the need status panel shows and the feats of the training: water blue, forage
    // green, fruit orange, sympathy pink; the two training icons violet and teal.
    {"need/water.tga", 8, 8, 0x3070E0FFu, 0x3070E0FFu},
    {"need/forage.tga", 8, 8, 0x40B030FFu, 0x40B030FFu},
    {"need/fruit.tga", 8, 8, 0xF09020FFu, 0xF09020FFu},
    {"need/sympathy.tga", 8, 8, 0xF070B0FFu, 0xF070B0FFu},
    {"item/train/trainpesade.tga", 8, 8, 0x8050D0FFu, 0x8050D0FFu},
    {"item/train/trainrun.tga", 8, 8, 0x30B0A0FFu, 0x30B0A0FFu},
};

// Appends a 32-bit value as four bytes, most significant first, whatever the byte order of the
// machine. Two callers depend on that order for different reasons: Pixels uses it to spread a
// packed colour into red, green, blue, alpha, and the PNG code uses it for chunk lengths,
// dimensions and checksums, which PNG stores in network byte order. Changing it would break both.
void PutBig32(Bytes& out, std::uint32_t value)
{
    // The shift takes the values 24, 16, 8 and 0, then becomes -8 and ends the loop, so the
    // counter has to be signed. The cast keeps just the low eight bits of each shifted value. For
    // 0xFFD04000 the bytes appended are FF, D0, 40, 00, in that order.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// RGBA rows, top row first.
Bytes Pixels(const MenuTexture& texture)
{
    // The result holds width * height * 4 bytes without padding between rows, and both encoders
    // rely on that: Tga walks it in steps of four, Png cuts it into rows of width * 4. The 64 by
    // 48 backdrops give 12288 bytes here. The pixels depend on the table row alone, which is what
    // keeps repeated runs identical.
    Bytes rgba;
    // Turns the "not set" value into a real limit, so that the edge test below needs no special
    // case: for an ordinary 32-pixel-wide texture partWidth becomes 32 and the right frame column
    // is x = 31. For the gallery frame it becomes 39, which puts that column at x = 38 although
    // the picture goes on to x = 63.
    const int partWidth = texture.partWidth ? texture.partWidth : texture.width;
    // Resolved separately from the width, so a row could limit one axis and leave the other at
    // full size. A part larger than the texture is not cut back: the far edge would then lie
    // outside the loops, and the picture would lack its frame on that side.
    const int partHeight = texture.partHeight ? texture.partHeight : texture.height;
    // The outer loop runs over rows and the inner one over columns, which gives the row-by-row,
    // top-first order that both file formats are told to expect. Swapping the loops would
    // transpose the picture, and for a texture that is not square the rows cut out later by Png
    // would no longer match real rows.
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x)
        {
            // Pixels to the right of or below the part are excluded before the edge test. Without
            // this, the conditions x == 0 and y == 0 would carry the frame on along the whole top
            // and left side of the texture: in the gallery frame, pixel (50, 0) has y == 0 but
            // lies past column 38 and has to be fill.
            const bool inside = x < partWidth && y < partHeight;
            // The frame is one pixel thick and lies within the part, not around it, hence the - 1
            // on the far sides. In an 8 by 8 texture the edge is columns 0 and 7 and rows 0 and 7,
            // 28 pixels in all, which leaves a 6 by 6 middle of fill. In the gallery frame (38, 5)
            // is edge, while (39, 5) and (10, 30) are fill.
            const bool edge = inside && (x == 0 || y == 0 || x == partWidth - 1 || y == partHeight - 1);
            // Appending the packed colour with its highest byte first yields exactly red, green,
            // blue, alpha in memory, so no separate unpacking is needed. Png can use these bytes
            // as they are, and Tga has to reorder them.
            PutBig32(rgba, edge ? texture.frame : texture.fill);
        }
    // This is plain colour data without any header or size, so the encoders need the MenuTexture
    // next to it to know where a row ends. The two must come from the same table row: Png reads
    // height rows of width pixels from it without checking the length.
    return rgba;
}

// Uncompressed true-colour TGA, 32 bits, top-left origin, BGRA.
Bytes Tga(const MenuTexture& texture, const Bytes& rgba)
{
    // A TGA file starts with a fixed header of 18 bytes. Filling it with zeros first also sets the
    // fields that are not touched below: no image ID text, no colour map and a picture origin of
    // 0, 0. With no ID and no colour map, the pixel data begins directly at byte 18.
    Bytes out(18, 0);
    // Image type 2 is uncompressed true colour. It has to agree with the pixel loop below, which
    // writes each pixel in full; the run-length encoded variant has another type number and a
    // different data layout.
    out[2] = 2;
    // Header fields wider than one byte are little-endian in TGA, the opposite of PutBig32, so the
    // two bytes are written by hand with the low one first. A width of 64 gives 64, 0, and a width
    // of 300 would give 44, 1, as 300 = 256 + 44. The comma joins two assignments into one
    // statement.
    out[12] = std::uint8_t(texture.width), out[13] = std::uint8_t(texture.width >> 8);
    // The height follows at offset 14 in the same low-byte-first form. Bits above the sixteenth
    // are lost in the casts, so a height of 65536 would be stored as 0 while the full pixel data
    // still followed.
    out[14] = std::uint8_t(texture.height), out[15] = std::uint8_t(texture.height >> 8);
    // Bits per pixel: four bytes each, alpha included. This must match the four push_back calls in
    // the loop and the alpha count in the next byte, since a reader takes the length of the pixel
    // data from width, height and this value.
    out[16] = 32;
    // The low four bits hold the number of alpha bits, 8 here, and bit 5, worth 0x20, says that
    // the first row stored is the top one; together they give 0x28. Without bit 5 a reader would
    // assume the usual bottom-left origin and show the picture upside down, which would be noticed
    // only where the rows differ, as in the gallery frame with its limited part.
    out[17] = 0x28; // eight alpha bits, top-left origin
    // Each step handles one pixel, and the accesses up to i + 3 stay in range because Pixels
    // appends four bytes at a time, so the size is a multiple of four. Rows need no treatment of
    // their own: TGA has no row padding and the source already runs from the top row down. A 64 by
    // 48 texture ends up as 18 + 12288 = 12306 bytes.
    for (std::size_t i = 0; i < rgba.size(); i += 4)
    {
        // Blue goes first, as TGA stores true-colour pixels in blue, green, red, alpha order. A
        // pixel held as FF, D0, 40, 00 is therefore written as 40, D0, FF, 00. Copying the source
        // order unchanged would swap red and blue in the picture while grey and white textures
        // still looked right.
        out.push_back(rgba[i + 2]);
        out.push_back(rgba[i + 1]);
        out.push_back(rgba[i]);
        // Alpha keeps its place as the last byte, and it is stored straight: the colour bytes are
        // not multiplied by it. The clear middles of the selection frames and the translucent
        // button pictures depend on this byte together with the alpha bits announced in the
        // header.
        out.push_back(rgba[i + 3]);
    }
    // The file ends with the last pixel. The optional footer that newer TGA files carry is not
    // written; the format does not require it, and the header alone describes the data.
    return out;
}

// Appends one complete PNG chunk: length, four-letter type, data and checksum. That makes 12 bytes
// more than the data, so the header chunk with its 13 data bytes takes 25 bytes and the empty end
// chunk takes 12. The type must point to at least four characters; a terminating zero is never
// read or stored.
void PutChunk(Bytes& out, const char* type, const Bytes& data)
{
    // The length counts the data alone, without the type, the checksum or itself. It therefore
    // comes from data and not from body, which is four bytes longer; a reader finds the next chunk
    // through this number, so counting the type as well would make it lose its place.
    PutBig32(out, std::uint32_t(data.size()));
    // Type and data are gathered in one buffer because the checksum covers both in a row. The
    // range is exactly the four letters of the type, and their upper or lower case matters: PNG
    // reads properties such as critical or optional from the case of each letter.
    Bytes body(type, type + 4);
    // With no data, as for IEND, this inserts nothing and body stays at its four type bytes. Since
    // body always holds at least those, the checksum call below never sees an empty buffer.
    body.insert(body.end(), data.begin(), data.end());
    // The same bytes that go into the checksum are copied to the output, directly after the
    // length. The copy has to come before the checksum is appended, because a chunk is read
    // strictly in the order length, type, data, checksum.
    out.insert(out.end(), body.begin(), body.end());
    // The zlib CRC-32 is the one PNG asks for, and 0 is the value zlib starts a new checksum with.
    // The length field is left out of it on purpose, since PNG defines the checksum over type and
    // data only. PutBig32 stores it with the high byte first, and a reader that checks it would
    // reject the chunk if any byte differed.
    PutBig32(out, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

// 8-bit RGBA PNG, each row with filter 0.
bool Png(const MenuTexture& texture, const Bytes& rgba, Bytes& out)
{
    // The fixed eight bytes that begin each PNG file. They include a carriage return with a line
    // feed and a lone line feed, so a file that went through a text conversion is recognised as
    // damaged. For the same reason Write has to open its files in binary mode.
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Replaces whatever the caller had in out, whereas all later steps append to it. The signature
    // must be in place before the first chunk, and the chunks must follow in the order IHDR, IDAT,
    // IEND; a PNG reader expects IHDR first and IEND last.
    out.assign(kSignature, kSignature + 8);
    // Collects the data of the IHDR chunk, which has a fixed size of 13 bytes: four for the width,
    // four for the height and five single-byte settings. It is built apart from out because
    // PutChunk needs the finished data to write its length first.
    Bytes header;
    // Width comes before height, both with the high byte first, so a width of 64 is stored as 00
    // 00 00 40. PNG does not allow zero for either one, which is another reason why table rows
    // need positive sizes.
    PutBig32(header, std::uint32_t(texture.width));
    PutBig32(header, std::uint32_t(texture.height));
    // In order: 8 bits per channel, colour type 6 for red, green, blue and alpha, then the
    // standard compression and filter methods and no interlacing. The first two fix the pixel size
    // at four bytes, which the row length below and the output of Pixels must match. The filter
    // method 0 named here is not the per-row filter; that one is written in front of each row.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    // Must be the first chunk after the signature, because a reader needs the size and pixel
    // format before it can make sense of any image data.
    PutChunk(out, "IHDR", header);
    // The uncompressed image in the form PNG wants it before deflate: each row preceded by one
    // filter byte. Its size is height * (width * 4 + 1). For the 32 by 32 console backdrop that is
    // 32 * 129 = 4128 bytes, 32 more than the plain pixel data.
    Bytes raw;
    // Bytes of one row without the filter byte. The width is converted before the multiplication,
    // so the product and the offsets computed from it below are of type std::size_t and not int. A
    // width of 64 gives 256.
    const std::size_t row = std::size_t(texture.width) * 4;
    // The pixels have to be split into rows here, unlike in Tga, since PNG wants a filter byte
    // ahead of each one. The source is already ordered from the top down, so row y starts at byte
    // row * y; in a 64-pixel-wide picture row 2 covers the bytes 512 to 767.
    for (int y = 0; y < texture.height; ++y)
    {
        // Filter type 0 means that the row is stored as it is, without differences to neighbouring
        // pixels. The byte is needed in front of each row even so: if it were missing, a reader
        // would take the first red value as a filter type and shift the rest of the image by one
        // byte per row.
        raw.push_back(0);
        // Copies the half-open range from row * y up to row * (y + 1), so neighbouring rows share
        // no byte and the last one ends exactly at the end of rgba. The casts give iterator
        // arithmetic the signed type it works with. The range is valid only when rgba was made
        // from this same texture, as WriteAll does.
        raw.insert(raw.end(), rgba.begin() + std::ptrdiff_t(row * y), rgba.begin() + std::ptrdiff_t(row * (y + 1)));
    }
    // The largest size the compressed data can reach for this input. Flat pictures shrink to a
    // small fraction of it, but the one-shot call below needs a buffer large enough from the
    // start, as it does not grow the buffer itself.
    uLongf size = compressBound(uLong(raw.size()));
    // The buffer is as large as the bound for now. The variable size plays two parts: it passes
    // this capacity to compress2 and holds the number of bytes really written afterwards, so it
    // must not be changed between here and the call.
    Bytes packed(size);
    // compress2 writes a complete zlib stream, with its own header and checksum, which is just
    // what the data of an IDAT chunk has to be; raw deflate output would not do. Level 9 is the
    // strongest compression. The output is determined by the input, the level and the zlib library
    // in use, with no time stamp in it. On failure out already holds the signature and the header
    // chunk, so the caller must discard it.
    if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 9) != Z_OK)
        return false;
    // Cuts the buffer down to the bytes that compress2 reported. Without this the unused zeros at
    // the end would be counted in the chunk length and stored as part of the image data, and the
    // file would be as large as the worst case.
    packed.resize(size);
    // The whole stream goes into a single chunk. PNG would allow it to be spread over several
    // consecutive IDAT chunks, but the data is complete in memory here, so there is nothing to
    // gain from splitting it.
    PutChunk(out, "IDAT", packed);
    // The end marker carries no data, yet it is written through PutChunk like the others, since it
    // still needs its zero length and its checksum. The empty braces become an empty Bytes
    // argument.
    PutChunk(out, "IEND", {});
    // Success means that out holds a complete file image from the signature to the end chunk.
    // Nothing has reached the disk at this point; storing it is the task of Write.
    return true;
}

// Stores a finished file image under path, creating the folders it needs and replacing an existing
// file. It returns false when the file cannot be opened, not all bytes are accepted or closing
// fails. An incomplete file is not removed in the last two cases, so a false result says nothing
// about what is left on disk.
bool Write(const std::filesystem::path& path, const Bytes& bytes)
{
    // The opening call below creates a file but no folders, so this has to come first. Folders
    // that already exist are fine, and the returned bool, which only tells whether something was
    // created, is ignored. This overload reports real errors by throwing
    // std::filesystem::filesystem_error and not through the result of Write.
    std::filesystem::create_directories(path.parent_path());
    // The "w" empties an existing file, so a second run leaves no remains of an older, longer
    // picture. The "b" keeps the bytes as they are: in text mode on Windows each byte 0x0A would
    // gain a 0x0D in front of it, which would damage pixel data and the PNG signature alike.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Returns before anything has been opened, so there is no handle to close. Typical causes are
    // a missing write permission or a folder that already has the name of the file.
    if (!file)
        return false;
    // The element size is 1, so fwrite returns a count of bytes that can be compared directly with
    // the size of the buffer. The result is kept instead of returned at once, because the file
    // still has to be closed when the write was short.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands on the left of && so that it runs in each case; written the other way round, a
    // failed write would skip it and leak the handle. Its own result matters too, since buffered
    // data may reach the disk only now, and a full disk can therefore show up here after fwrite
    // has reported success.
    return std::fclose(file) == 0 && ok;
}

// Writes one table below one root folder, row by row. The table is taken as a reference to an
// array, so N is deduced from the argument and the loop knows the length; a plain pointer would
// lose it. The two tables differ in size and get one instance each, and adding a row needs no
// change here.
template <std::size_t N>
bool WriteAll(const std::filesystem::path& root, const MenuTexture (&table)[N])
{
    // Rows are handled independently and in table order. The first failure ends the loop, so the
    // files of earlier rows stay on disk and those of later rows are not attempted. Running the
    // tool again simply writes the earlier ones anew.
    for (const MenuTexture& texture : table)
    {
        // The table uses forward slashes, which std::filesystem accepts on Windows as well. For
        // example, the root data and the row menu/news/button.tga give data/menu/news/button.tga.
        // The letter case of the row is kept, which matters on file systems that tell upper and
        // lower case apart.
        const std::filesystem::path path = root / texture.path;
        // The pixels are made before the format is chosen, as both encoders start from the same
        // red, green, blue, alpha data. A row can thus change from .tga to .png by its extension
        // alone and still show the same picture.
        const Bytes rgba = Pixels(texture);
        // A fresh buffer for each row. Png writes to it through a reference and Tga returns a new
        // one that is assigned, so either way it holds exactly one file and nothing from the row
        // before.
        Bytes bytes;
        // Only Png can fail, so the other branch uses the comma operator to store the TGA bytes
        // and then yield true, which gives both branches the type bool. The comparison is
        // case-sensitive: .PNG or a missing extension would end up as TGA data. The folder
        // intro_01.png lies in has no influence, since extension() looks at the last path
        // component alone.
        const bool made = path.extension() == ".png" ? Png(texture, rgba, bytes) : (bytes = Tga(texture, rgba), true);
        // The order matters: when encoding failed, || skips Write, so a half-built PNG never
        // reaches the disk. Both kinds of failure share the message below, which names the file
        // but not which step went wrong.
        if (!made || !Write(path, bytes))
        {
            // Goes to the error stream, so it stays visible when the normal output is redirected.
            // It prints the joined path including the root, which also shows when a wrong folder
            // was passed on the command line.
            std::fprintf(stderr, "menugen: cannot write %s\n", path.c_str());
            // Gives up on the rest of the table, and main then turns the result into a failing
            // exit code. A build step that calls the tool can thus notice an incomplete set of
            // textures.
            return false;
        }
    }
    // Reached only when each row of this table has been encoded, written and closed without an
    // error.
    return true;
}
} // namespace

// The exit code tells three cases apart: 0 when both tables were written, 1 when a file could not
// be produced, 2 when the arguments were wrong. Nothing is printed on success.
int main(int argc, char** argv)
{
    // argc counts the program name as well, so 3 means exactly two folders. More arguments are
    // refused just like fewer; a folder name with an unquoted space, for instance, arrives as two
    // arguments and ends up here instead of writing to the wrong place.
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: menugen <cast folder> <init folder>\n");
        // Differs from the 1 used for failed writes, so a calling script can tell a wrong call
        // from a disk problem. Nothing has been created or changed at this point.
        return 2;
    }
    // The fixed part menu/icon is added here and not in the kIcons rows, so a row such as
    // radarmap/shop.tga ends up at menu/icon/radarmap/shop.tga below the init folder. The first
    // operand is turned into a path explicitly because / is not defined for two plain C strings.
    // The folders themselves are created later by Write.
    const std::filesystem::path iconRoot = std::filesystem::path(argv[2]) / "menu" / "icon";
    // The && is evaluated before the ?:, so the result is 0 only if both calls succeed. The icons
    // come second and are not attempted when a menu texture has failed. argv[1] converts to a
    // temporary path that lives until the call returns, which is long enough since WriteAll keeps
    // no reference to it.
    return WriteAll(argv[1], kTextures) && WriteAll(iconRoot, kIcons) ? 0 : 1;
}

