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

struct MenuTexture
{
    const char* path; // below the cast folder; the extension chooses the format
    int width;
    int height;
    std::uint32_t fill;  // RGBA
    std::uint32_t frame; // RGBA
    // When set, the frame runs around the top-left part of this size; the rest is fill.
    int partWidth = 0;
    int partHeight = 0;
};

// One row per texture; later windows add theirs here. A layout finds its textures as .tga
// in the folder named after it; fill and frame alike give a flat picture.
const MenuTexture kTextures[] = {
    {"menu/console/back.png", 32, 32, 0x203040C0u, 0x6080A0FFu},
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
    // The icon table's prototype pictures.
    {"menu/iconsize/icon.tga", 8, 8, 0xFFFFFFFFu, 0xFFFFFFFFu},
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
};

void PutBig32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// RGBA rows, top row first.
Bytes Pixels(const MenuTexture& texture)
{
    Bytes rgba;
    const int partWidth = texture.partWidth ? texture.partWidth : texture.width;
    const int partHeight = texture.partHeight ? texture.partHeight : texture.height;
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x)
        {
            const bool inside = x < partWidth && y < partHeight;
            const bool edge = inside && (x == 0 || y == 0 || x == partWidth - 1 || y == partHeight - 1);
            PutBig32(rgba, edge ? texture.frame : texture.fill);
        }
    return rgba;
}

// Uncompressed true-colour TGA, 32 bits, top-left origin, BGRA.
Bytes Tga(const MenuTexture& texture, const Bytes& rgba)
{
    Bytes out(18, 0);
    out[2] = 2;
    out[12] = std::uint8_t(texture.width), out[13] = std::uint8_t(texture.width >> 8);
    out[14] = std::uint8_t(texture.height), out[15] = std::uint8_t(texture.height >> 8);
    out[16] = 32;
    out[17] = 0x28; // eight alpha bits, top-left origin
    for (std::size_t i = 0; i < rgba.size(); i += 4)
    {
        out.push_back(rgba[i + 2]);
        out.push_back(rgba[i + 1]);
        out.push_back(rgba[i]);
        out.push_back(rgba[i + 3]);
    }
    return out;
}

void PutChunk(Bytes& out, const char* type, const Bytes& data)
{
    PutBig32(out, std::uint32_t(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

// 8-bit RGBA PNG, each row with filter 0.
bool Png(const MenuTexture& texture, const Bytes& rgba, Bytes& out)
{
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(kSignature, kSignature + 8);
    Bytes header;
    PutBig32(header, std::uint32_t(texture.width));
    PutBig32(header, std::uint32_t(texture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    Bytes raw;
    const std::size_t row = std::size_t(texture.width) * 4;
    for (int y = 0; y < texture.height; ++y)
    {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + std::ptrdiff_t(row * y), rgba.begin() + std::ptrdiff_t(row * (y + 1)));
    }
    uLongf size = compressBound(uLong(raw.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(size);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return true;
}

bool Write(const std::filesystem::path& path, const Bytes& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

template <std::size_t N>
bool WriteAll(const std::filesystem::path& root, const MenuTexture (&table)[N])
{
    for (const MenuTexture& texture : table)
    {
        const std::filesystem::path path = root / texture.path;
        const Bytes rgba = Pixels(texture);
        Bytes bytes;
        const bool made = path.extension() == ".png" ? Png(texture, rgba, bytes) : (bytes = Tga(texture, rgba), true);
        if (!made || !Write(path, bytes))
        {
            std::fprintf(stderr, "menugen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: menugen <cast folder> <init folder>\n");
        return 2;
    }
    const std::filesystem::path iconRoot = std::filesystem::path(argv[2]) / "menu" / "icon";
    return WriteAll(argv[1], kTextures) && WriteAll(iconRoot, kIcons) ? 0 : 1;
}

