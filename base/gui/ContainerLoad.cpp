/*
 * Builds a tree of gui components from a text table whose cells are separated by a bar, one row
 * per component or per grid of copies. LoadContainer picks the layout's folder and texture
 * folders; LoadContainerTable then opens the table, checks its header, prepares the root and feeds
 * the rows in order to one LayoutLoader. For a row the loader finds the parent, reads the cells,
 * creates the component, then gives it a tooltip and a place. Parents are looked up by name in the
 * tree built so far, so a parent's row has to come before its children's. The language folder is
 * switched before the rows are read, since texts, hints and alternative texts are fetched by
 * component name.
 */
#include "base/gui/ContainerLoad.h"

#include <cstdlib>
#include <limits>
#include <memory>

#include "base/gui/Animation.h"
#include "base/gui/Box.h"
#include "base/gui/Button.h"
#include "base/gui/Checkbox.h"
#include "base/gui/Container.h"
#include "base/gui/ControllerSetColor.h"
#include "base/gui/ControllerSirenColor.h"
#include "base/gui/EditText.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/Text.h"
#include "base/gui/Window.h"
#include "base/utils/DatabaseFile.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/FileIndex.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "platform/win32/Win32.h"

namespace gui
{
namespace
{
// The six characters that the C locale counts as white space; both number parsers skip them at the
// front of a cell.
bool IsLayoutBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Accepts ASCII digits only, so ParseLayoutFloat can narrow an accepted character to char without
// loss.
bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The table keeps a line's carriage return in its last cell: a layout saved with CRLF line
// ends reads as one saved with LF, its last header and cells without it.
bool FindLayoutColumn(const DatabaseFile& table, const WString& name, uint16& index)
{
    return table.FindColumn(name, index) || table.FindColumn(name + u"\r", index);
}

// The columns of a layout table, each absent or at its index.
struct LayoutColumns
{
    // Each id is also the index into kNames, m_index and m_present, so a new column goes before
    // Count and its header text at the same position in kNames.
    enum Id
    {
        Type, Parent, Name, Texture, PixelPosX, PixelPosY, UVPosX, UVPosY, PixelSizeX, PixelSizeY, UVSizeX,
        UVSizeY, TextureOffsetX, TextureOffsetY, TextureScaleX, TextureScaleY, VecNumX, VecNumY, VecUVOffsetX,
        VecUVOffsetY, VecPixelOffsetX, VecPixelOffsetY, Color, Count
    };
    static constexpr const char16_t* kNames[Count] = {
        u"Type", u"Parent", u"Name", u"Texture", u"PixelPosX", u"PixelPosY", u"UVPosX", u"UVPosY",
        u"PixelSizeX", u"PixelSizeY", u"UVSizeX", u"UVSizeY", u"TextureOffsetX", u"TextureOffsetY",
        u"TextureScaleX", u"TextureScaleY", u"VecNumX", u"VecNumY", u"VecUVOffsetX", u"VecUVOffsetY",
        u"VecPixelOffsetX", u"VecPixelOffsetY", u"Color"};

    explicit LayoutColumns(const DatabaseFile& table) : m_table(table)
    {
        // A header that is not found is no error here: its m_present entry turns false, and its
        // m_index entry is then not to be used.
        for (int i = 0; i < Count; ++i)
            m_present[i] = FindLayoutColumn(table, kNames[i], m_index[i]);
    }
    // Needed where an absent column must differ from an empty cell, as with the vector counts:
    // absent keeps the default 1, empty reads as 0.
    bool Has(Id id) const { return m_present[id]; }
    // An absent column reads as an empty cell, which the parsers below turn into 0. Dropping the
    // carriage return also makes an otherwise empty last cell truly empty, and Place relies on
    // that to choose between relative and pixel values.
    WString Cell(Id id, uint32 row) const
    {
        if (!m_present[id])
            return WString();
        WString cell = m_table.GetCell(m_index[id], row);
        if (!cell.empty() && cell.back() == u'\r')
            cell.pop_back();
        return cell;
    }
    float Float(Id id, uint32 row) const { return ParseLayoutFloat(Cell(id, row)); }
    // Values beyond 16 bits keep their low 16 bits: 40000 becomes -25536.
    int16 Int16(Id id, uint32 row) const { return static_cast<int16>(ParseLayoutInteger(Cell(id, row))); }
    // A negative cell wraps as well: -1 becomes 65535, which as a vector count is then stopped by
    // the limit in LoadRow.
    uint16 UInt16(Id id, uint32 row) const { return static_cast<uint16>(ParseLayoutInteger(Cell(id, row))); }

    // Held by reference, so the table has to outlive the loader; LoadContainerTable keeps both on
    // its stack, the table declared first.
    const DatabaseFile& m_table;
    uint16 m_index[Count] = {};
    bool m_present[Count] = {};
};

// The kinds of row the loader builds.
enum class RowKind
{
    Container,
    Text,
    Picture,
    ScrollBar,
    Button,
    Radiobutton,
    ScrollableContainer,
    Slider,
    Window,
    Box,
    EditText,
    Checkbox,
    Skipped,
};

// The match is exact and case-sensitive, and three kinds have a second spelling. An unknown word
// gives Skipped, and LoadRow then drops the row without a message.
RowKind KindOf(const WString& type)
{
    if (type == u"Container" || type == u"Layer")
        return RowKind::Container;
    if (type == u"Text")
        return RowKind::Text;
    if (type == u"Picture")
        return RowKind::Picture;
    if (type == u"ScrollBar")
        return RowKind::ScrollBar;
    if (type == u"Button" || type == u"GraphicButton")
        return RowKind::Button;
    if (type == u"Radiobutton")
        return RowKind::Radiobutton;
    if (type == u"ScrollableContainer")
        return RowKind::ScrollableContainer;
    if (type == u"Slider")
        return RowKind::Slider;
    if (type == u"Window")
        return RowKind::Window;
    if (type == u"Box")
        return RowKind::Box;
    if (type == u"EditText" || type == u"EditBox")
        return RowKind::EditText;
    if (type == u"Checkbox")
        return RowKind::Checkbox;
    return RowKind::Skipped;
}

// What one row says, read once for all its copies.
struct LayoutRow
{
    // The defaults below stand in for columns the table lacks: opaque black, no texture offset,
    // scale 1 and a single copy.
    RowKind kind = RowKind::Skipped;
    WString typeCell;
    WString name;
    WString textureCell;
    // After a failed search this holds the last path tried, not an empty string, as long as there
    // was a folder to search; textureFound tells the two cases apart.
    WString texturePath;
    bool textureFound = false;
    bool hasColour = false;
    float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float textureOffset[2] = {0.0f, 0.0f};
    float textureScale[2] = {1.0f, 1.0f};
    bool vector = false;
    uint16 vecNum[2] = {1, 1};
    float vecUVOffset[2] = {0.0f, 0.0f};
    int16 vecPixelOffset[2] = {0, 0};
};

class LayoutLoader
{
public:
    LayoutLoader(const DatabaseFile& table, Container* root, const WString& layoutName,
                 const WStringList& textureFolders, bool debugMode, bool report)
        : m_columns(table), m_pRoot(root), m_sLayout(layoutName), m_bDebug(debugMode), m_bReport(report)
    {
        // A folder that is not there holds no texture: asked once here rather than for each
        // row's texture (most resolutions have no folder of their own).
        for (const WString& folder : textureFolders)
            if (win32::FolderExists(folder))
                m_textureFolders.push_back(folder);
    }

    // The limit is on the product of both counts and is itself allowed: 32 x 32 = 1024 is built,
    // 33 x 32 = 1056 is not.
    static constexpr uint32 kMostVectorCopies = 1024;

    // Turns one row into zero or more components. A count of 0 in either direction passes the
    // limit test and makes none.
    void LoadRow(uint32 row)
    {
        Container* parent = FindParent(m_columns.Cell(LayoutColumns::Parent, row));
        // A row of unknown type returns before the radio group is touched, so it does not split a
        // run of radio rows, while a row of any other known kind does.
        const LayoutRow cells = ReadRow(row);
        if (cells.kind == RowKind::Skipped)
            return;
        // A run of radio rows forms one group, which the root keeps and deletes after them.
        if (cells.kind != RowKind::Radiobutton)
            m_pRadioGroup = nullptr;
        else if (!m_pRadioGroup)
        {
            // Handed to the root at once, so the group has an owner before the first button refers
            // to it. Radio rows in one run share it even if they name different parents.
            m_pRadioGroup = new RadiobuttonGroup();
            m_pRoot->OwnRadiobuttonGroup(m_pRadioGroup);
        }
        // A damaged count would make tens of thousands of copies, each added in front.
        if (static_cast<uint32>(cells.vecNum[0]) * cells.vecNum[1] > kMostVectorCopies)
        {
            ErrorAt(u"ContainerLoad", 0)
                ->ConsoleFormat(u"Gui problem in layout [#]. The vector [#] of # x # is left out", m_sLayout,
                                cells.name, static_cast<int>(cells.vecNum[0]), static_cast<int>(cells.vecNum[1]));
            return;
        }
        // x runs fastest, so a 3 x 2 vector is created in the order 0_0, 1_0, 2_0, 0_1, 1_1, 2_1.
        for (uint16 y = 0; y < cells.vecNum[1]; ++y)
            for (uint16 x = 0; x < cells.vecNum[0]; ++x)
                MakeCopy(cells, row, parent, x, y);
    }

private:
    // Searches the tree under the root once per type, creating and reporting nothing. A name
    // without a match, such as one whose row comes further down, yields the root, so the component
    // is still built but hangs at the top level. The cast relies on whatever carries one of these
    // three type ids being a Container.
    Container* FindParent(const WString& name) const
    {
        // Scrollable containers are filled by their windows in code, never by rows.
        for (const int32* type : {&Container::TYPE, &Box::TYPE, &Window::TYPE})
            if (Component* found = m_pRoot->Find(name, *type, false, false))
                return static_cast<Container*>(found);
        return m_pRoot;
    }

    LayoutRow ReadRow(uint32 row) const
    {
        using C = LayoutColumns;
        LayoutRow cells;
        cells.typeCell = m_columns.Cell(C::Type, row);
        cells.name = m_columns.Cell(C::Name, row);
        cells.textureCell = m_columns.Cell(C::Texture, row);
        // The presence of the column decides, not the cell: once a table has a Color column, a
        // text row with an empty cell is set to opaque black.
        if (m_columns.Has(C::Color))
        {
            cells.hasColour = true;
            ParseLayoutColour(m_columns.Cell(C::Color, row), cells.colour);
        }
        const WString baseName = GetFileName(cells.textureCell, false);
        // The first folder that holds the file wins, so the order of the folder list is the order
        // of preference.
        for (const WString& folder : m_textureFolders)
            if ((cells.textureFound = FindLayoutTexture(folder, baseName, cells.texturePath)))
                break;
        // The ending only marks the row as a grid of copies and is cut off together with anything
        // after it: Picture_Vector becomes Picture with vector set.
        if (const size_t suffix = cells.typeCell.find(u"_Vector"); suffix != WString::npos)
        {
            cells.typeCell.erase(suffix);
            cells.vector = true;
            const C::Id num[2] = {C::VecNumX, C::VecNumY};
            const C::Id uv[2] = {C::VecUVOffsetX, C::VecUVOffsetY};
            const C::Id pixel[2] = {C::VecPixelOffsetX, C::VecPixelOffsetY};
            for (int i = 0; i < 2; ++i)
            {
                if (m_columns.Has(num[i]))
                    cells.vecNum[i] = m_columns.UInt16(num[i], row);
                cells.vecUVOffset[i] = m_columns.Float(uv[i], row);
                cells.vecPixelOffset[i] = m_columns.Int16(pixel[i], row);
            }
        }
        // Offset, like scale below, is taken only as a pair; with just one of the two columns
        // present both defaults stay.
        if (m_columns.Has(C::TextureOffsetX) && m_columns.Has(C::TextureOffsetY))
        {
            cells.textureOffset[0] = m_columns.Float(C::TextureOffsetX, row);
            cells.textureOffset[1] = m_columns.Float(C::TextureOffsetY, row);
        }
        if (m_columns.Has(C::TextureScaleX) && m_columns.Has(C::TextureScaleY))
        {
            cells.textureScale[0] = m_columns.Float(C::TextureScaleX, row);
            cells.textureScale[1] = m_columns.Float(C::TextureScaleY, row);
        }
        // Has to follow the removal of the _Vector ending, since KindOf compares the whole word.
        cells.kind = KindOf(cells.typeCell);
        return cells;
    }

    // Order matters: Create names the component and joins it to its parent, SetTooltip looks the
    // hint up by that name, and Place measures from that parent.
    void MakeCopy(const LayoutRow& cells, uint32 row, Container* parent, uint16 x, uint16 y)
    {
        WString name = cells.name;
        // Only a real grid gets numbered names: Slot with 2 x 1 gives Slot_0_0 and Slot_1_0. A 1 x
        // 1 vector keeps the plain name, though its vector fields are still filled in below.
        if (static_cast<uint32>(cells.vecNum[0]) * cells.vecNum[1] > 1)
            name += u"_" + ToWString(static_cast<int>(x)) + u"_" + ToWString(static_cast<int>(y));
        Component* component = Create(cells, parent, name);
        SetTooltip(component, cells.kind);
        Place(component, row, cells, x, y);
        if (cells.vector)
        {
            component->m_iVectorSizeX = cells.vecNum[0];
            component->m_iVectorSizeY = cells.vecNum[1];
            component->m_iVectorIndexX = x;
            component->m_iVectorIndexY = y;
        }
    }

    // Every case sets the name before SetAltText runs, because that looks the language entry up by
    // the component's name. Skipped rows have been turned away in LoadRow and do not get here.
    Component* Create(const LayoutRow& cells, Container* parent, const WString& name)
    {
        switch (cells.kind)
        {
        case RowKind::Container:
        {
            auto* container = new Container(parent, Container::TYPE);
            container->SetName(name);
            return container;
        }
        case RowKind::Text:
        {
            auto* text = new Text();
            text->SetName(name);
            text->SetParent(parent, false, true, true, true);
            text->SetText(LANGUAGE()->GetEntry(name).textual, false);
            if (cells.hasColour)
                text->SetColor(cells.colour[0], cells.colour[1], cells.colour[2], cells.colour[3], true);
            return text;
        }
        case RowKind::Button:
        {
            auto* button = new Button(parent, Button::TYPE);
            button->SetName(name);
            button->SetOwnerName(m_sLayout);
            GUIMANAGER()->RegisterButton(button);
            SetButtonPicture(button, cells);
            SetAltText(button);
            return button;
        }
        case RowKind::Radiobutton:
        {
            // LoadRow has set m_pRadioGroup by now, as it does so for every radio row before
            // making copies.
            auto* button = new Radiobutton(parent, m_pRadioGroup);
            button->SetName(name);
            SetButtonPicture(button, cells);
            SetAltText(button);
            return button;
        }
        case RowKind::ScrollableContainer:
        {
            auto* container = new ScrollableContainer(parent, ScrollableContainer::TYPE);
            container->SetName(name);
            return container;
        }
        case RowKind::Slider:
        {
            auto* slider = new Slider(parent);
            slider->SetName(name);
            SetAltText(slider);
            return slider;
        }
        case RowKind::Window:
        {
            // Found as a container by the windows that look it up.
            auto* window = new Window(parent, Container::TYPE);
            window->SetName(name);
            return window;
        }
        case RowKind::Box:
        {
            auto* box = new Box(parent);
            box->SetName(name);
            if (!cells.textureCell.empty())
            {
                auto* picture = new Picture();
                picture->SetTexture(cells.texturePath, cells.textureOffset[0], cells.textureOffset[1],
                                    cells.textureScale[0], cells.textureScale[1]);
                box->SetPicture(picture);
            }
            return box;
        }
        case RowKind::EditText:
            return CreateEditText(parent, name);
        case RowKind::Checkbox:
        {
            auto* checkbox = new Checkbox(parent);
            checkbox->SetName(name);
            SetButtonPicture(checkbox, cells);
            SetAltText(checkbox);
            return checkbox;
        }
        case RowKind::Picture:
            // Frames are preferred to a still image. Without a frame sequence the row falls
            // through to an ordinary picture, which is also what a ScrollBar row becomes.
            if (Component* animation = CreateAnimation(cells, parent, name))
                return animation;
            [[fallthrough]];
        case RowKind::ScrollBar:
        default:
        {
            auto* picture = new Picture(parent, Picture::TYPE);
            picture->SetName(name);
            // A scroll bar row gets its texture path even when no file was found, and without a
            // message. A picture row in that case stays without a texture and is reported if the
            // caller asked for it.
            if (cells.kind == RowKind::ScrollBar || cells.textureFound)
                picture->SetTexture(cells.texturePath, cells.textureOffset[0], cells.textureOffset[1],
                                    cells.textureScale[0], cells.textureScale[1]);
            else if (m_bReport)
                ErrorAt(u"ContainerLoad", 0)
                    ->DebugFormat(u"Could not find texture # for gui #", cells.textureCell, m_sLayout);
            SetAltText(picture);
            return picture;
        }
        }
    }

    // An entry of unlimited lines whose cursor blinks while it is active and fades out
    // when it is not.
    static EditText* CreateEditText(Container* parent, const WString& name)
    {
        auto* edit = new EditText(parent);
        edit->SetName(name);
        edit->SetText(LANGUAGE()->GetEntry(name).textual);
        edit->SetColor(0.0f, 0.0f, 0.0f, 1.0f, true);
        edit->SetLineLimit(-1);
        edit->SetCursorPicture(GUIMANAGER()->GetRectangleTexture());
        Component* cursor = edit->GetCursorComponent();
        // The two controllers act on the same cursor under opposite conditions. While the entry is
        // active, this one moves between opaque and transparent white; otherwise the fade below
        // takes it to transparent white.
        auto* blink = new ControllerSirenColor(cursor);
        blink->m_iDuration = 60;
        blink->m_kA[0] = {1.0f, 1.0f, 1.0f, 1.0f};
        blink->m_kB[0] = {1.0f, 1.0f, 1.0f, 0.0f};
        blink->AddQuery(Condition::AnyTrue, static_cast<const Component*>(edit), &Component::IsActive);
        auto* fade = new ControllerSetColor(cursor);
        fade->m_iDuration = 50;
        fade->m_kEnd[0] = {1.0f, 1.0f, 1.0f, 0.0f};
        fade->AddQuery(Condition::AnyFalse, static_cast<const Component*>(edit), &Component::IsActive);
        return edit;
    }

    // A picture of the row's texture, filling the button, shows every state.
    static void SetButtonPicture(ButtonBase* button, const LayoutRow& cells)
    {
        // A row without a texture leaves the button as its constructor made it.
        if (cells.textureCell.empty())
            return;
        auto* picture = new Picture();
        picture->SetTexture(cells.texturePath, cells.textureOffset[0], cells.textureOffset[1], cells.textureScale[0],
                            cells.textureScale[1]);
        // The picture is built without a parent and given to the button first; the rectangle set
        // afterwards, 0 to 1 both ways, spans the whole of it.
        button->SetStatePictures(picture);
        picture->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    }

    // A picture row whose texture has a frame sequence in a texture folder plays it.
    Component* CreateAnimation(const LayoutRow& cells, Container* parent, const WString& name) const
    {
        const WString baseName = GetFileName(cells.textureCell, false);
        WString folder;
        // Folders are tried in the same order as for still textures, and the first with frames
        // ends the search. An empty texture name finds none, so such a row becomes a plain
        // picture.
        for (const WString& textureFolder : m_textureFolders)
            if (FindMenuAnimation(folder, baseName, textureFolder))
            {
                auto* animation = new Animation(parent);
                animation->SetName(name);
                animation->LoadFrames(baseName, folder);
                SetAltText(animation);
                animation->m_bPlaying = true;
                return animation;
            }
        return nullptr;
    }

    // The language text becomes the alternative text only where an entry exists.
    static void SetAltText(Component* component)
    {
        const WString text = LANGUAGE()->GetEntry(component->GetName()).textual;
        if (text != component->GetName())
            component->SetAltText(text);
    }

    // Outside debug mode a hint equal to the component's name counts as no hint, and the tooltip
    // is left alone. In debug mode a hint that is just the bracketed name gets the layout in
    // front: name ok in layout main shows main\[ok]. Containers follow the ordinary rule in both
    // modes.
    void SetTooltip(Component* component, RowKind kind) const
    {
        const WString context = u"hint";
        const WString& name = component->GetName();
        const WString hint = LANGUAGE()->GetEntry(name, &context).hint;
        if (m_bDebug && kind != RowKind::Container)
        {
            // Developers see where a text is missing.
            component->SetTooltip(hint != u"[" + name + u"]" ? hint : m_sLayout + u"\\" + hint);
            return;
        }
        if (hint != name)
            component->SetTooltip(hint);
    }

    void Place(Component* component, uint32 row, const LayoutRow& cells, uint16 x, uint16 y) const
    {
        using C = LayoutColumns;
        // Relative values are used only if both cells are filled; one empty cell switches both
        // axes to pixels. Position and size decide separately, so a row may mix a relative
        // position with a pixel size.
        if (m_columns.Cell(C::UVPosX, row).empty() || m_columns.Cell(C::UVPosY, row).empty())
        {
            const Container* parent = component->GetParent();
            const int32 baseX = parent ? parent->GetPixelX() : 0;
            const int32 baseY = parent ? parent->GetPixelY() : 0;
            // Pixel cells count from the parent's corner, while SetPixelPos is given the sum with
            // the parent's own position: parent at 100, cell 20, offset 30 and x = 2 give 100 + 20
            // + 2 * 30 = 180.
            component->SetPixelPos(baseX + m_columns.Int16(C::PixelPosX, row) + x * cells.vecPixelOffset[0],
                                   baseY + m_columns.Int16(C::PixelPosY, row) + y * cells.vecPixelOffset[1], false);
        }
        else
            component->SetRelPos(m_columns.Float(C::UVPosX, row) + static_cast<float>(x) * cells.vecUVOffset[0],
                                 m_columns.Float(C::UVPosY, row) + static_cast<float>(y) * cells.vecUVOffset[1], false);
        // One layout pass once the size is known, so a fitted text wraps at its own width.
        if (m_columns.Cell(C::UVSizeX, row).empty() || m_columns.Cell(C::UVSizeY, row).empty())
            component->SetPixelSize(m_columns.UInt16(C::PixelSizeX, row), m_columns.UInt16(C::PixelSizeY, row), true);
        else
            component->SetRelSize(m_columns.Float(C::UVSizeX, row), m_columns.Float(C::UVSizeY, row), true);
    }

    LayoutColumns m_columns;
    Container* m_pRoot;
    // A reference to the caller's string, which therefore has to live as long as the loader.
    const WString& m_sLayout;
    WStringList m_textureFolders;
    bool m_bDebug;
    // Governs only the message about a missing picture texture; a vector that is too large is
    // reported regardless.
    bool m_bReport;
    // The group of the current run of radio rows, kept from one LoadRow call to the next; null
    // outside a run.
    RadiobuttonGroup* m_pRadioGroup = nullptr;
};
} // namespace

// Reads blanks, one optional sign and then digits, and stops at the first other character: "
// -12px" gives -12, while "px" and an empty cell give 0.
int64 ParseLayoutInteger(const WString& cell)
{
    size_t i = 0;
    while (i < cell.size() && IsLayoutBlank(cell[i]))
        ++i;
    bool negative = false;
    if (i < cell.size() && (cell[i] == u'+' || cell[i] == u'-'))
        negative = cell[i++] == u'-';
    int64 value = 0;
    // Below this limit value * 10 + 9 still fits, so neither the sum nor the negation overflows.
    // Once the limit is reached, further digits are passed over and the value stays as it is.
    constexpr int64 kLimit = std::numeric_limits<int64>::max() / 10 - 9;
    for (; i < cell.size() && IsDigit(cell[i]); ++i)
        if (value < kLimit)
            value = value * 10 + (cell[i] - u'0');
    return negative ? -value : value;
}

// Copies the part of the cell that looks like a number into a narrow string and converts that, so
// trailing text is ignored: "0.5px" gives 0.5, and a cell without digits gives 0.
float ParseLayoutFloat(const WString& cell)
{
    size_t i = 0;
    while (i < cell.size() && IsLayoutBlank(cell[i]))
        ++i;
    String number;
    auto take = [&](auto accept) {
        while (i < cell.size() && accept(cell[i]) && number.size() < 64)
            number += static_cast<char>(cell[i++]);
    };
    if (i < cell.size() && (cell[i] == u'+' || cell[i] == u'-'))
        number += static_cast<char>(cell[i++]);
    take(IsDigit);
    if (i < cell.size() && cell[i] == u'.')
    {
        number += '.';
        ++i;
        take(IsDigit);
    }
    // An exponent counts only with digits after it.
    if (i + 1 < cell.size() && (cell[i] == u'e' || cell[i] == u'E'))
    {
        // Looks ahead with j without consuming anything: "2e-3" is taken whole, while "2em" stops
        // at 2.
        size_t j = i + 1;
        if (j < cell.size() && (cell[j] == u'+' || cell[j] == u'-'))
            ++j;
        if (j < cell.size() && IsDigit(cell[j]))
        {
            while (i < j)
                number += static_cast<char>(cell[i++]);
            take(IsDigit);
        }
    }
    const float value = std::strtof(number.c_str(), nullptr);
    // Only not-a-number differs from itself, so this test replaces it with 0.
    return value == value ? value : 0.0f;
}

// Reads up to eight hex digits as red, green, blue and alpha: FF8000 gives 255, 128, 0 and the
// preset alpha 255, thus 1.0, about 0.5, 0.0 and 1.0. Other characters count as digit 0 but keep
// their place. A lone high digit clears the low half, so a single F gives 240.
void ParseLayoutColour(const WString& cell, float rgba[4])
{
    uint8 bytes[4] = {0, 0, 0, 255};
    const size_t digits = std::min<size_t>(cell.size(), 8);
    for (size_t i = 0; i < digits; ++i)
    {
        const char16_t c = cell[i] >= u'A' && cell[i] <= u'Z' ? static_cast<char16_t>(cell[i] + 32) : cell[i];
        const int digit = IsDigit(c) ? c - u'0' : (c >= u'a' && c <= u'f') ? c - u'a' + 10 : 0;
        uint8& byte = bytes[i / 2];
        // The first digit of a pair is the high one.
        byte = i % 2 == 0 ? static_cast<uint8>(digit << 4) : static_cast<uint8>(byte | digit);
    }
    for (int i = 0; i < 4; ++i)
        rgba[i] = static_cast<float>(bytes[i]) / 255.0f;
}

// Asks the folder registry for a name such as 1024x768, made from the current screen size. The gui
// host must exist, as its pointer is used unchecked.
WString GetResolutionFolderName()
{
    const GuiHost& application = *GuiHost::Get();
    return FolderRegistry::GetFolder(ToWString(static_cast<int>(application.GetScreenWidth())) + u"x" +
                                     ToWString(static_cast<int>(application.GetScreenHeight())));
}

// Cast folders take precedence over resolution: for casts a and b the order is a with resolution,
// a plain, b with resolution, b plain. An empty resolution adds only the plain folders.
WStringList GetLayoutTextureFolders(const WString& resolutionFolder, const WString& layoutName)
{
    WStringList folders;
    for (const WString& cast : GuiHost::Get()->GetCastFolders())
    {
        if (!resolutionFolder.empty())
            folders.push_back(cast + u"\\menu\\" + resolutionFolder + u"\\" + layoutName);
        folders.push_back(cast + u"\\menu\\" + layoutName);
    }
    return folders;
}

// Writes outPath even when the file does not exist; callers must go by the return value.
bool FindLayoutTexture(const WString& folder, const WString& baseName, WString& outPath)
{
    outPath = folder + u"\\" + baseName + u".tga";
    return FileExists(outPath);
}

// outFolder is written only on success. An empty baseName never matches, whatever the folder
// holds.
bool FindMenuAnimation(WString& outFolder, const WString& baseName, const WString& folder)
{
    // A folder path is probed itself; a plain folder name in every cast folder's menu folder.
    WStringList candidates;
    if (folder.find(u'\\') != WString::npos || folder.find(u'/') != WString::npos)
        candidates.push_back(folder);
    else
        for (const WString& cast : GuiHost::Get()->GetCastFolders())
            candidates.push_back(cast + u"\\menu\\" + folder);
    for (const WString& candidate : candidates)
        if (!baseName.empty() && Animation::FramesExist(candidate, baseName))
        {
            outFolder = candidate;
            return true;
        }
    return false;
}

// Finds the layout's table and loads it into the given container, or into a new one if that is
// null. Returns null if the name is empty or no menu folder has the file; a container passed in is
// then not deleted, but already carries the layout as its owner name.
Container* LoadContainer(Container* container, const WString& layoutName, bool reportMissingTextures)
{
    if (layoutName.empty())
        return nullptr;
    if (container)
        container->SetOwnerName(layoutName);
    const WStringList folders = GuiHost::Get()->GetMenuFolders().FindAllFolders(layoutName + u".txt");
    if (folders.empty())
        return nullptr;
    const WString resolution = GetResolutionFolderName();
    // The first folder found is the fallback, and the first whose path contains the resolution
    // name replaces it. An empty resolution is contained in any path, so the first folder then
    // stays chosen.
    const WString* chosen = &folders.front();
    for (const WString& folder : folders)
        if (folder.find(resolution) != WString::npos)
        {
            chosen = &folder;
            break;
        }
    // The manager is asked for its debug flag only if it exists; without one, debug mode is off.
    const bool debug = Manager::Exists() && GUIMANAGER()->m_bDebug;
    return LoadContainerTable(*chosen + u"\\" + layoutName + u".txt", container, layoutName,
                              GetLayoutTextureFolders(resolution, layoutName), debug, reportMissingTextures);
}

Container* LoadContainerTable(const WString& tablePath, Container* container, const WString& layoutName,
                              const WStringList& textureFolders, bool debugMode, bool reportMissingTextures)
{
    if (layoutName.empty())
        return nullptr;
    // Happens before the table is opened, so the language folder stays switched even when loading
    // then fails.
    LANGUAGE()->SetFolder(layoutName);
    const DatabaseFile table(u"|", tablePath);
    if (!table.IsLoaded())
        return nullptr;
    // Only these four columns are required. Every failing return comes before the root is created
    // or changed, so nothing has to be undone.
    for (const char16_t* required : {u"Type", u"Parent", u"Name", u"Texture"})
    {
        uint16 index = 0;
        if (!FindLayoutColumn(table, required, index))
            return nullptr;
    }
    // A root created here has no parent, so the caller receives it and has to look after it.
    Container* root = container ? container : new Container(nullptr, Container::TYPE);
    root->SetName(layoutName);
    root->SetRelPos(0.0f, 0.0f, false);
    // The root's area is laid out before any row is read, because Place adds the parent's pixel
    // position to pixel coordinates.
    root->SetRelSize(1.0f, 1.0f, true);
    root->SetVisible(true);
    LayoutLoader loader(table, root, layoutName, textureFolders, debugMode, reportMissingTextures);
    const uint32 rows = table.GetRowCount();
    for (uint32 row = 0; row < rows; ++row)
        loader.LoadRow(row);
    return root;
}
} // namespace gui
