/*
 * Mirrors the dialog model in GTK windows. Created builds one GTK window per dialog and one Widget
 * record per control. From then on, Changed reads the current state back from the model and writes
 * it to the widgets. In the other direction, GTK signals arrive in the free callbacks, which find
 * the record by handle and call the user operations, so the model decides what a click or a drag
 * means. The flag m_bUpdating separates the two directions, since GTK emits the same signals for a
 * program's change as for a person's. InstallGtkBackend must have set up GTK and s_pSelf before
 * any of this runs.
 */
#include "platform/dialogs/gtk/GtkDialogBackend.h"

#include <cmath>
#include <gtk/gtk.h>

#include <cstdlib>
#include <map>
#include <vector>
#include <string>

#include "platform/dialogs/DialogTestApi.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/win32/Win32.h"
// After our headers: it brings Xlib's macros.
#include <gdk/gdkx.h>

namespace dialogs
{
namespace
{
// A control of 50 by 14 units is thus asked for at 100 by 28 pixels.
constexpr int kPixels = 2;          // per dialog unit
constexpr int kListRowPixels = 16;  // the model's list rows, as its map places them

// What the backend remembers of one control. The model stays the owner of its state; the rows here
// are just a copy to compare with, and the GTK widgets belong to their window.
struct Widget
{
    HDLG dialog = 0;
    HDLG control = 0;
    int id = 0;
    ControlKind kind = ControlKind::Static;
    GtkWidget* widget = nullptr; // the control's own widget (the list inside its scroller)
    // Set for list boxes alone and null for other kinds, so ListRowHeight may be called with a
    // list's record only.
    GtkAdjustment* scroll = nullptr; // a list's vertical scroll
    std::vector<std::u16string> rows; // a list's rows as last shown
    // Made at the first fill and reused for later ones. The record holds its own reference, which
    // Destroyed gives back.
    GtkCssProvider* fill = nullptr;   // a painted static's colour
};

std::string Utf8(const std::u16string& text)
{
    return win32::WideToUtf8(text);
}

// A null pointer becomes an empty string, as when the file chooser has no name to give.
std::u16string Wide(const char* text)
{
    return win32::Utf8ToWide(text ? text : "");
}

class GtkDialogBackend final : public DialogBackend
{
public:
    void Created(HDLG dialog) override;
    void Destroyed(HDLG dialog) override;
    void Changed(HDLG dialog, HDLG control) override;
    bool Iterate() override;
    // A fixed sleep of 2 ms, which keeps a modal loop from spinning; an event arriving meanwhile
    // is taken up by a later Iterate.
    void Wait() override { g_usleep(2000); }
    bool ChooseFile(const FileChooser& chooser, std::u16string& result) override;
    bool ChooseColor(HDLG owner, COLORREF& color, bool& chosen) override;

private:
    void KeepAboveOwner(HDLG dialog, GtkWidget* window);
    void Refresh(Widget& widget);
    void RefreshWindow(HDLG dialog);
    GtkWidget* MakeWidget(Widget& widget, const ControlTemplate& info, const std::u16string& text);

    std::map<HDLG, GtkWidget*> m_windows;
    // A std::map keeps its nodes in place, so a Widget reference or pointer stays valid while
    // other controls are added, until its own entry is erased.
    std::map<HDLG, Widget> m_widgets; // by control
    // The owners' X windows as GDK knows them, kept while the backend lives: a transient
    // window holds its owner's without a reference.
    std::map<std::uint64_t, GdkWindow*> m_owners;
    // True while the backend itself writes to widgets; Target then drops the signals this causes.
    // It is a plain flag and no counter, so code running under it must not lead to another
    // Changed, whose end would clear it too early.
    bool m_bUpdating = false;

public:
    // GTK callbacks are plain functions without an object, so they reach the backend through this
    // pointer. Self dereferences it unchecked.
    static GtkDialogBackend* s_pSelf;
    static GtkDialogBackend& Self() { return *s_pSelf; }
    bool Updating() const { return m_bUpdating; }
    Widget* Find(HDLG control)
    {
        auto found = m_widgets.find(control);
        return found == m_widgets.end() ? nullptr : &found->second;
    }
};
GtkDialogBackend* GtkDialogBackend::s_pSelf = nullptr;

// The gate for control signals: null while the backend is updating, or when the control's record
// is gone. The callback data is the control's handle and not a Widget address, so a signal that
// comes late finds no entry instead of a dangling pointer.
Widget* Target(gpointer data)
{
    GtkDialogBackend& self = GtkDialogBackend::Self();
    return self.Updating() ? nullptr : self.Find(static_cast<HDLG>(GPOINTER_TO_UINT(data)));
}

void OnClicked(GtkWidget*, gpointer data)
{
    if (Widget* w = Target(data))
    {
        // The click may make the dialog's procedure destroy the dialog, and Destroyed then erases
        // the record w points to. Nothing may be read from w after UserClick.
        const HDLG dialog = w->dialog;
        const int id = w->id;
        UserClick(dialog, id);
    }
}

gboolean OnLabelPress(GtkWidget*, GdkEventButton*, gpointer data)
{
    OnClicked(nullptr, data);
    // TRUE ends the handling of the press here, so it does not travel on to the widgets around the
    // label.
    return TRUE;
}

void OnEntryChanged(GtkEditable* editable, gpointer data)
{
    if (Widget* w = Target(data))
        UserType(w->dialog, w->id, Wide(gtk_entry_get_text(GTK_ENTRY(editable))));
}

// Return in an edit and the focus coming to it reach the dialog as its own keys and
// notifications would.
void OnEntryActivate(GtkEntry*, gpointer data)
{
    if (Widget* w = Target(data))
        UserKey(w->dialog, w->id, 13);
}

gboolean OnEntryFocus(GtkWidget*, GdkEvent*, gpointer data)
{
    if (Widget* w = Target(data))
        UserFocus(w->dialog, w->id);
    // FALSE lets GTK's own focus handling follow; with TRUE the entry would not take up the focus
    // properly.
    return FALSE;
}

void OnScaleChanged(GtkRange* range, gpointer data)
{
    // The scale's value is a double and the cast drops its fraction: a thumb at 41.7 is reported
    // as position 41.
    if (Widget* w = Target(data))
        UserDrag(w->dialog, w->id, static_cast<int>(gtk_range_get_value(range)));
}

void OnRowSelected(GtkListBox*, GtkListBoxRow* row, gpointer data)
{
    // GTK also emits this signal with a null row when the selection is cleared, which is no pick
    // by the person and is not passed on.
    if (Widget* w = Target(data); w && row)
        UserSelect(w->dialog, w->id, gtk_list_box_row_get_index(row));
}

void OnRowActivated(GtkListBox*, GtkListBoxRow* row, gpointer data)
{
    Widget* w = Target(data);
    if (!w || !row)
        return;
    // The press before already selected the row; the double click adds its notification.
    const HDLG dialog = w->dialog;
    const int id = w->id;
    UserDoubleClick(dialog, id, gtk_list_box_row_get_index(row));
}

// The height of one of the list's rows as GTK lays them out; 0 without rows.
double ListRowHeight(const Widget& w)
{
    // The adjustment's upper bound is the height of the whole content: 20 rows in 320 pixels give
    // 16 each. A count of 0 would divide by zero, hence the test.
    const auto count = static_cast<double>(SendMessage(w.control, LB_GETCOUNT, 0, 0));
    return count > 0 ? gtk_adjustment_get_upper(w.scroll) / count : 0.0;
}

void OnListScrolled(GtkAdjustment* adjustment, gpointer data)
{
    const Widget* w = Target(data);
    // A height of 0 stands both for a dropped signal and for a list without rows or layout;
    // neither has a top row to report.
    const double row = w ? ListRowHeight(*w) : 0.0;
    // Adding 0.5 before the cast picks the nearest row. With rows of 16 pixels, an offset of 39
    // (2.44 rows) gives row 2 and 41 (2.56 rows) gives row 3.
    if (row > 0.0)
        UserScroll(w->dialog, w->id, static_cast<int>(gtk_adjustment_get_value(adjustment) / row + 0.5));
}

void OnComboChanged(GtkComboBox* combo, gpointer data)
{
    if (Widget* w = Target(data))
        UserSelect(w->dialog, w->id, gtk_combo_box_get_active(combo));
}

// A pop-up window's picture: the model's bitmap, drawn as it stands (its pixels are
// cairo's native 32-bit layout).
gboolean OnDrawPicture(GtkWidget*, cairo_t* cairo, gpointer data)
{
    // The surface below uses this copy's memory directly without taking it over, so the vector has
    // to outlive the painting.
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    // The data here is the window's own handle and not a control's, so it does not go through
    // Target. Without a picture, FALSE leaves the area to GTK.
    if (!GetPaintedBitmap(static_cast<HDLG>(GPOINTER_TO_UINT(data)), pixels, width, height))
        return FALSE;
    // RGB24 ignores the top byte of each pixel, so the picture is opaque whatever its alpha holds.
    // The stride of width * 4 means rows without gaps.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24, width, height, width * 4);
    cairo_set_source_surface(cairo, surface, 0, 0);
    cairo_paint(cairo);
    cairo_surface_destroy(surface);
    return TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data)
{
    // The close box closes nothing itself: the dialog decides.
    UserClose(static_cast<HDLG>(GPOINTER_TO_UINT(data)));
    // TRUE stops GTK's default answer to the close box, which would destroy the window while the
    // model still has the dialog.
    return TRUE;
}

// Returns the widget to place in the dialog, which may be a wrapper, while w.widget is the one
// that Refresh updates. A list returns its scroller and a notifying static its event box. State
// such as an edit's text, a check mark, a range or rows is not set here; Refresh brings it.
GtkWidget* GtkDialogBackend::MakeWidget(Widget& w, const ControlTemplate& info, const std::u16string& text)
{
    const gpointer data = GUINT_TO_POINTER(w.control);
    const std::string label = Utf8(text);
    switch (info.kind)
    {
    case ControlKind::Button:
        w.widget = gtk_button_new_with_label(label.c_str());
        g_signal_connect(w.widget, "clicked", G_CALLBACK(OnClicked), data);
        return w.widget;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        // Radio buttons are made as single check buttons and not as a GTK group, because the model
        // clears the others of the group itself.
        w.widget = gtk_check_button_new_with_label(label.c_str());
        g_signal_connect(w.widget, "toggled", G_CALLBACK(OnClicked), data);
        return w.widget;
    case ControlKind::Edit:
        w.widget = gtk_entry_new();
        // An entry's default minimum width is larger than many fields; one character lets the size
        // requested by Created decide.
        gtk_entry_set_width_chars(GTK_ENTRY(w.widget), 1);
        g_signal_connect(w.widget, "changed", G_CALLBACK(OnEntryChanged), data);
        g_signal_connect(w.widget, "activate", G_CALLBACK(OnEntryActivate), data);
        g_signal_connect(w.widget, "focus-in-event", G_CALLBACK(OnEntryFocus), data);
        return w.widget;
    case ControlKind::GroupBox:
        w.widget = gtk_frame_new(label.c_str());
        return w.widget;
    case ControlKind::TrackBar:
        // The range of 0 to 100 is a start value that Refresh replaces with the model's.
        w.widget = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, 100, 1);
        gtk_scale_set_draw_value(GTK_SCALE(w.widget), FALSE);
        g_signal_connect(w.widget, "value-changed", G_CALLBACK(OnScaleChanged), data);
        return w.widget;
    case ControlKind::ListBox:
    {
        w.widget = gtk_list_box_new();
        gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(w.widget), FALSE);
        // A list that takes the focus selects a row by itself, which would be taken for the
        // person's pick; only clicks select.
        gtk_widget_set_can_focus(w.widget, FALSE);
        g_signal_connect(w.widget, "row-selected", G_CALLBACK(OnRowSelected), data);
        g_signal_connect(w.widget, "row-activated", G_CALLBACK(OnRowActivated), data);
        GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_container_add(GTK_CONTAINER(scroller), w.widget);
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
        w.scroll = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroller));
        g_signal_connect(w.scroll, "value-changed", G_CALLBACK(OnListScrolled), data);
        return scroller;
    }
    case ControlKind::ComboBox:
        w.widget = gtk_combo_box_text_new();
        g_signal_connect(w.widget, "changed", G_CALLBACK(OnComboChanged), data);
        return w.widget;
    case ControlKind::Static:
    default:
    {
        w.widget = gtk_label_new(label.c_str());
        gtk_label_set_xalign(GTK_LABEL(w.widget), 0.0f);
        if (!(info.style & SS_NOTIFY))
            return w.widget;
        // A label has no window of its own to receive button presses, so a notifying static sits
        // in an event box that does.
        GtkWidget* box = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(box), w.widget);
        g_signal_connect(box, "button-press-event", G_CALLBACK(OnLabelPress), data);
        return box;
    }
    }
}

void GtkDialogBackend::Created(HDLG dialog)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), Utf8(GetWindowText(dialog)).c_str());
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_accept_focus(GTK_WINDOW(window), TRUE);
    // The counterpart of SW_SHOWNA: the window appears without taking the focus, though it accepts
    // it when the person clicks there.
    gtk_window_set_focus_on_map(GTK_WINDOW(window), FALSE);
    win32::RECT rect;
    GetWindowRect(dialog, rect);
    // Just the size is used here; the position follows in RefreshWindow.
    gtk_widget_set_size_request(window, rect.right - rect.left, rect.bottom - rect.top);
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), GUINT_TO_POINTER(dialog));
    // A pop-up window has no controls, so a single drawing area fills it and the control loop is
    // skipped.
    if (IsPopupWindow(dialog))
    {
        GtkWidget* picture = gtk_drawing_area_new();
        gtk_widget_set_size_request(picture, rect.right - rect.left, rect.bottom - rect.top);
        g_signal_connect(picture, "draw", G_CALLBACK(OnDrawPicture), GUINT_TO_POINTER(dialog));
        gtk_container_add(GTK_CONTAINER(window), picture);
        m_windows[dialog] = window;
        KeepAboveOwner(dialog, window);
        return;
    }
    GtkWidget* fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(window), fixed);
    // Signals are connected inside MakeWidget, so whatever the widgets emit while they are being
    // set up must not reach the model as input.
    m_bUpdating = true;
    for (int index = 0; index < GetControlCount(dialog); ++index)
    {
        const HDLG control = GetControlAt(dialog, index);
        ControlTemplate info{};
        GetControlInfo(control, info);
        Widget& w = m_widgets[control];
        w = Widget{};
        w.dialog = dialog;
        w.control = control;
        w.id = info.id;
        w.kind = info.kind;
        GtkWidget* outer = MakeWidget(w, info, GetWindowText(control));
        gtk_widget_set_size_request(outer, info.cx * kPixels, info.cy * kPixels);
        gtk_fixed_put(GTK_FIXED(fixed), outer, info.x * kPixels, info.y * kPixels);
    }
    m_bUpdating = false;
    m_windows[dialog] = window;
    KeepAboveOwner(dialog, window);
}

// Transient for the game's window, which is no GTK window: the window manager keeps the
// dialog above it and with it.
void GtkDialogBackend::KeepAboveOwner(HDLG dialog, GtkWidget* window)
{
    // A result of 0 means there is no X window to stay above, and the dialog remains an ordinary
    // top-level window.
    const std::uint64_t owner = win32::GetX11Window(GetOwner(dialog));
    if (!owner)
        return;
    // The GdkWindow exists only after realizing, and the transient hint should be in place before
    // the window is first shown.
    gtk_widget_realize(window);
    GdkWindow* own = gtk_widget_get_window(window);
    if (!own || !GDK_IS_X11_WINDOW(own))
        return;
    // A reference into the map, so the wrapper made below is stored at once and shared by later
    // dialogs of the same owner. If making it fails, the entry stays null and the next dialog
    // tries again.
    GdkWindow*& foreign = m_owners[owner];
    if (!foreign)
        foreign =
            gdk_x11_window_foreign_new_for_display(gdk_window_get_display(own), static_cast<Window>(owner));
    if (foreign)
        gdk_window_set_transient_for(own, foreign);
}

void GtkDialogBackend::Destroyed(HDLG dialog)
{
    auto found = m_windows.find(dialog);
    if (found == m_windows.end())
        return;
    // The records go before the GTK widgets: signals sent during the destruction then find no
    // record in Target and are dropped.
    std::erase_if(m_widgets, [dialog](const auto& entry) {
        if (entry.second.dialog != dialog)
            return false;
        // Gives back the reference from gtk_css_provider_new; the style context holds one of its
        // own.
        if (entry.second.fill)
            g_object_unref(entry.second.fill);
        return true;
    });
    gtk_widget_destroy(found->second);
    m_windows.erase(found);
}

void GtkDialogBackend::RefreshWindow(HDLG dialog)
{
    auto found = m_windows.find(dialog);
    if (found == m_windows.end())
        return;
    GtkWindow* window = GTK_WINDOW(found->second);
    gtk_window_set_title(window, Utf8(GetWindowText(dialog)).c_str());
    win32::RECT rect;
    GetWindowRect(dialog, rect);
    // Moved before it is shown, so that a new dialog does not first appear somewhere else.
    gtk_window_move(window, rect.left, rect.top);
    // Three cases lead to work: a window newly shown, a pop-up window already on screen whose
    // picture may be new, and a hidden one. An ordinary dialog that is already shown needs nothing
    // more, as its controls are refreshed one by one.
    if (IsWindowVisible(dialog) && !gtk_widget_get_visible(found->second))
    {
        gtk_widget_show_all(found->second);
        gtk_widget_queue_draw(found->second);
    }
    else if (IsWindowVisible(dialog) && IsPopupWindow(dialog))
        gtk_widget_queue_draw(found->second);
    else if (!IsWindowVisible(dialog))
        gtk_widget_hide(found->second);
}

// Writes one control's state from the model into its widget. It asks the model with reading calls
// only and relies on Changed having set m_bUpdating, since most of the setters below emit the
// signals a person's action would.
void GtkDialogBackend::Refresh(Widget& w)
{
    const std::string text = Utf8(GetWindowText(w.control));
    gtk_widget_set_sensitive(w.widget, IsWindowEnabled(w.control));
    switch (w.kind)
    {
    case ControlKind::Button:
        gtk_button_set_label(GTK_BUTTON(w.widget), text.c_str());
        break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        // Setting the state emits toggled when it differs; unguarded, that would reach UserClick
        // and toggle the model's box again.
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w.widget),
                                     SendMessage(w.control, BM_GETCHECK, 0, 0) == static_cast<LPARAM>(BST_CHECKED));
        break;
    case ControlKind::Edit:
        // While the person types, the model comes back with the text the entry already shows.
        // Setting it again would throw the cursor out of its place, so equal text is left alone.
        if (text != gtk_entry_get_text(GTK_ENTRY(w.widget)))
            gtk_entry_set_text(GTK_ENTRY(w.widget), text.c_str());
        break;
    case ControlKind::Static:
    {
        gtk_label_set_text(GTK_LABEL(w.widget), text.c_str());
        COLORREF color = 0;
        GtkWidget* box = gtk_widget_get_parent(w.widget);
        // The fill colours the event box behind the label, so a static without one shows its text
        // only.
        if (!GetSolidFill(w.control, color) || !GTK_IS_EVENT_BOX(box))
            break;
        if (!w.fill)
        {
            w.fill = gtk_css_provider_new();
            gtk_style_context_add_provider(gtk_widget_get_style_context(box), GTK_STYLE_PROVIDER(w.fill),
                                           GTK_STYLE_PROVIDER_PRIORITY_USER);
        }
        // Loading replaces the provider's former rule, so one provider serves every later fill.
        // The colour 0x00FF8040 has red in its low byte and becomes rgb(64,128,255).
        const std::string css = "* { background-color: rgb(" + std::to_string(GetRValue(color)) + "," +
                                std::to_string(GetGValue(color)) + "," + std::to_string(GetBValue(color)) + "); }";
        gtk_css_provider_load_from_data(w.fill, css.c_str(), -1, nullptr);
        break;
    }
    case ControlKind::TrackBar:
    {
        const double low = static_cast<double>(SendMessage(w.control, TBM_GETRANGEMIN, 0, 0));
        const double high = static_cast<double>(SendMessage(w.control, TBM_GETRANGEMAX, 0, 0));
        // The range goes first, because GTK clamps a value to the range in force: moving from
        // 0..100 to 0..500 with position 300, the other order would stop at 100. An empty range is
        // widened by one, so 5..5 is shown as 5..6.
        gtk_range_set_range(GTK_RANGE(w.widget), low, high > low ? high : low + 1);
        gtk_range_set_value(GTK_RANGE(w.widget), static_cast<double>(SendMessage(w.control, TBM_GETPOS, 0, 0)));
        break;
    }
    case ControlKind::ListBox:
    {
        GtkListBox* list = GTK_LIST_BOX(w.widget);
        std::vector<std::u16string> rows(static_cast<std::size_t>(SendMessage(w.control, LB_GETCOUNT, 0, 0)));
        // For this message lParam is the address of a std::u16string that receives the text, not a
        // character buffer as in Win32.
        for (std::size_t row = 0; row < rows.size(); ++row)
            SendMessage(w.control, LB_GETTEXT, row, reinterpret_cast<LPARAM>(&rows[row]));
        // Rows are made again only when they changed: a click's own selection must not take
        // the row from under the double click that follows it.
        if (rows != w.rows)
        {
            // The container returns a list of its own, so destroying the children does not disturb
            // the walk; the list itself must be freed afterwards.
            GList* children = gtk_container_get_children(GTK_CONTAINER(list));
            for (GList* child = children; child; child = child->next)
                gtk_widget_destroy(GTK_WIDGET(child->data));
            g_list_free(children);
            for (const std::u16string& text : rows)
            {
                GtkWidget* label = gtk_label_new(Utf8(text).c_str());
                gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
                gtk_widget_set_size_request(label, -1, kListRowPixels);
                gtk_list_box_insert(list, label, -1);
                gtk_widget_show(label);
                // GTK wraps the inserted label in a row widget, which is the label's parent. It
                // must not take the focus either, for the same reason as the list.
                gtk_widget_set_can_focus(gtk_widget_get_parent(label), FALSE);
            }
            w.rows = std::move(rows);
        }
        const auto selected = static_cast<int>(SendMessage(w.control, LB_GETCURSEL, 0, 0));
        // No selection in the model (-1) becomes a null row, which clears the selection in GTK.
        gtk_list_box_select_row(list, selected >= 0 ? gtk_list_box_get_row_at_index(list, selected) : nullptr);
        gtk_widget_show_all(w.widget);
        // A top row set by the program (a list scrolled along with another) moves the view;
        // a wheel's scroll comes to rest on its nearest top row, where the list's rows are
        // said to lie (not half a row off them).
        const double row = ListRowHeight(w);
        const double top = static_cast<double>(SendMessage(w.control, LB_GETTOPINDEX, 0, 0)) * row;
        // The furthest offset the view can reach. With 320 pixels of rows and a page of 100 it is
        // 220: top row 13 (208) is applied, while row 14 (224) is out of reach and leaves the view
        // where it is. Before the first layout the row height is 0 and nothing moves.
        const double last = gtk_adjustment_get_upper(w.scroll) - gtk_adjustment_get_page_size(w.scroll);
        if (row > 0.0 && std::abs(gtk_adjustment_get_value(w.scroll) - top) > 0.5 && top <= last + 0.5)
            gtk_adjustment_set_value(w.scroll, top);
        break;
    }
    case ControlKind::ComboBox:
    {
        GtkComboBoxText* combo = GTK_COMBO_BOX_TEXT(w.widget);
        // Rows are made anew at each refresh, so the active row is lost and has to be set again
        // after the last append.
        gtk_combo_box_text_remove_all(combo);
        const auto count = static_cast<int>(SendMessage(w.control, CB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row)
        {
            std::u16string rowText;
            SendMessage(w.control, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rowText));
            gtk_combo_box_text_append_text(combo, Utf8(rowText).c_str());
        }
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), static_cast<int>(SendMessage(w.control, CB_GETCURSEL, 0, 0)));
        break;
    }
    default:
        break;
    }
}

// A control of 0 means the window itself: title, place and visibility. A control without a record,
// such as one of a dialog already destroyed, is passed over.
void GtkDialogBackend::Changed(HDLG dialog, HDLG control)
{
    m_bUpdating = true;
    if (!control)
        RefreshWindow(dialog);
    else if (Widget* w = Find(control))
        Refresh(*w);
    m_bUpdating = false;
}

bool GtkDialogBackend::Iterate()
{
    bool worked = false;
    // Bounded, so that a flood of events never holds a frame back for long.
    for (int i = 0; i < 64 && gtk_events_pending(); ++i)
    {
        // FALSE means not to block; events beyond the 64th stay queued for the next call.
        gtk_main_iteration_do(FALSE);
        worked = true;
    }
    return worked;
}

bool GtkDialogBackend::ChooseFile(const FileChooser& chooser, std::u16string& result)
{
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        Utf8(chooser.title).c_str(), nullptr,
        chooser.open ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
        GTK_RESPONSE_CANCEL, chooser.open ? "_Open" : "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* files = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
    if (!chooser.initialFolder.empty())
        gtk_file_chooser_set_current_folder(files, Utf8(chooser.initialFolder).c_str());
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, Utf8(chooser.filterName).c_str());
    gtk_file_filter_add_pattern(filter, Utf8(chooser.filterPattern).c_str());
    gtk_file_chooser_add_filter(files, filter);
    // Cleared first, so a cancelled chooser leaves an empty result. The return value says that the
    // chooser was run, not that a file was picked.
    result.clear();
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT)
    {
        // The name is allocated by GTK and must be freed here, after Wide has made its copy.
        gchar* name = gtk_file_chooser_get_filename(files);
        result = Wide(name);
        g_free(name);
    }
    gtk_widget_destroy(dialog);
    // Frames are paused, so nobody else handles the events that take the closed chooser off the
    // screen. This loop runs until the queue is empty, without the limit Iterate has.
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    return true;
}

bool GtkDialogBackend::ChooseColor(HDLG, COLORREF& color, bool& chosen)
{
    GtkWidget* dialog = gtk_color_chooser_dialog_new("Color", nullptr);
    GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
    // GTK takes each part as 0.0 to 1.0, so a byte of 51 becomes 0.2.
    const GdkRGBA start{GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0, 1.0};
    gtk_color_chooser_set_use_alpha(chooser, FALSE);
    gtk_color_chooser_set_rgba(chooser, &start);
    chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    // On any other response the colour is left as it came in, and just the flag tells the caller.
    if (chosen)
    {
        GdkRGBA picked{};
        gtk_color_chooser_get_rgba(chooser, &picked);
        // Clamps before converting, since a value outside 0 to 1 would not fit the byte: 1.2 gives
        // 255, and 0.5 gives 127, the fraction being dropped.
        auto byte = [](double value) { return static_cast<std::uint8_t>(value <= 0.0 ? 0 : value >= 1.0 ? 255 : value * 255.0); };
        color = RGB(byte(picked.red), byte(picked.green), byte(picked.blue));
    }
    gtk_widget_destroy(dialog);
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    return true;
}

void ToDebugLog(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer)
{
    // Either string may be null, and adding a null pointer to a std::string is undefined, so both
    // are replaced by empty text.
    win32::OutputDebugStringA(std::string("GTK: ") + (domain ? domain : "") + ": " + (message ? message : "") + "\n");
}

} // namespace

// Sets GTK up and makes this backend the layer's current one. False means no display, a headless
// run or a failed GTK start; SetBackend is then not called.
bool InstallGtkBackend()
{
    const char* display = std::getenv("DISPLAY");
    const char* headless = std::getenv("SKYROUTE_HEADLESS");
    // An empty variable counts as unset, and SKYROUTE_HEADLESS=0 still allows windows; any other
    // value, such as 1, keeps the run headless.
    if (!display || !*display || (headless && *headless && std::string(headless) != "0"))
        return false;
    // Numbers stay in the C locale the rest of the program reads and writes.
    gtk_disable_setlocale();
    // Set before GTK starts, so that messages from its start already go to the debug log.
    g_log_set_default_handler(&ToDebugLog, nullptr);
    if (!gtk_init_check(nullptr, nullptr))
        return false;
    GtkCssProvider* style = gtk_css_provider_new();
    // Size requests are minimums, so GTK's usual font and padding would make controls grow past
    // their place in the template; small type and no padding keep them in it.
    gtk_css_provider_load_from_data(style, "* { font-size: 9px; padding: 0; margin: 0; min-height: 0; }", -1,
                                    nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(style),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen keeps its own reference, so the style stays in force.
    g_object_unref(style);
    // Static, because the layer does not own its backend and would otherwise be left with a
    // dangling pointer after this returns.
    static GtkDialogBackend backend;
    // Must come before SetBackend: from then on dialogs may be created, and their callbacks go
    // through this pointer.
    GtkDialogBackend::s_pSelf = &backend;
    SetBackend(&backend);
    return true;
}
} // namespace dialogs

// The entry the dialog layer looks up when it opens this module.
extern "C" __attribute__((visibility("default"))) bool SkyrouteInstallGtkBackend()
{
    return dialogs::InstallGtkBackend();
}
