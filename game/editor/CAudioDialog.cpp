/*
 * Edits two string lists through four list boxes: a pick list of everything available and the
 * location's own list, once for music and once for sounds. OnInitDialog copies the location lists
 * from the audio system; OnCommand changes a copy and its box together, so a row number is also an
 * index into the copy. SaveLocationFile passes the copies to the audio system, reloads the
 * location and saves it with them.
 */
#include "game/editor/CAudioDialog.h"

#include <string>

#include "base/application/Application.h"
#include "base/application/audio/AudioSystem.h"
#include "base/utils/ErrorLog.h"
#include "game/editor/EditorHost.h"
#include "game/users/LoadSaveImpl.h"

using namespace dialogs;

namespace
{
constexpr int kAllMusic = 1322, kMusic = 1323, kAllSounds = 1325, kSounds = 1326, kSave = 1324;

void FillList(HDLG dialog, int id, const WStringList& rows)
{
    SendDlgItemMessage(dialog, id, LB_RESETCONTENT, 0, 0);
    for (const WString& row : rows)
    {
        const std::u16string text(row.begin(), row.end());
        SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&text));
    }
}

// Empty text means no selection, and OnCommand then appends nothing.
WString SelectedText(HDLG dialog, int id)
{
    const LPARAM row = SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0);
    std::u16string text;
    if (row != LB_ERR)
        SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
    return WString(text.begin(), text.end());
}

// A pick list appends to the location list; a double click in the location list erases.
struct ListPair
{
    // The pointer to member lets one loop in OnCommand serve music and sounds alike.
    int all;
    int location;
    WStringList CAudioDialog::*list;
};
const ListPair kPairs[] = {{kAllMusic, kMusic, &CAudioDialog::m_LocationMusic},
                           {kAllSounds, kSounds, &CAudioDialog::m_LocationSounds}};
} // namespace

intptr_t CAudioDialog::OnInitDialog(uintptr_t, intptr_t)
{
    AudioSystem* audio = AUDIOSYSTEM();
    audio->GetMusicList(m_LocationMusic);
    audio->GetEnvironmentSoundList(m_LocationSounds);
    FillList(m_hWnd, kAllMusic, audio->m_AllMusicTitles);
    FillList(m_hWnd, kMusic, m_LocationMusic);
    FillList(m_hWnd, kAllSounds, audio->m_AllEnvironmentSounds);
    FillList(m_hWnd, kSounds, m_LocationSounds);
    return 1;
}

intptr_t CAudioDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    const UINT code = HighWord(wParam);
    if (id == kSave && code == BN_CLICKED)
    {
        SaveLocationFile();
        return 1;
    }
    for (const ListPair& pair : kPairs)
    {
        WStringList& list = this->*pair.list;
        if (id == pair.all && code == LBN_SELCHANGE)
        {
            const WString text = SelectedText(m_hWnd, pair.all);
            // The same entry may be picked repeatedly: nothing here looks for duplicates.
            if (!text.empty())
                list.push_back(text);
            FillList(m_hWnd, pair.location, list);
            return 1;
        }
        if (id == pair.location && code == LBN_DBLCLK)
        {
            const LPARAM row = SendDlgItemMessage(m_hWnd, pair.location, LB_GETCURSEL, 0, 0);
            // The range test guards the erase below, since a row past the end would give an
            // invalid iterator.
            if (row == LB_ERR || static_cast<std::size_t>(row) >= list.size())
                return 1;
            list.erase(list.begin() + row);
            SendDlgItemMessage(m_hWnd, pair.location, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
            return 1;
        }
    }
    return 0;
}

bool CAudioDialog::SaveLocationFile()
{
    AudioSystem* audio = AUDIOSYSTEM();
    // Passed on before the checks, so the audio system has the new lists even when the save is
    // refused.
    audio->SetMusicList(m_LocationMusic);
    audio->SetEnvironmentSoundList(m_LocationSounds);
    WString location;
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    // The test for an empty folder list must precede the front() below, which is undefined on an
    // empty container.
    if (!EditorHost::Get()->GetLocationName(location) || location.empty() || !application ||
        application->m_levelFolders.empty())
    {
        // A file named ".loc" would be nobody's location.
        ErrorAt(u"CAudioDialog", __LINE__)->Console(u"Audio settings: no location is open; nothing saved");
        return false;
    }
    const WString& folder = application->m_levelFolders.front();
    const WString file = location + u".loc";
    // The reload drops every unsaved edit of the location but the audio lists.
    LOADSAVE()->LoadLocation(folder, false, file);
    // Set a second time because the load may have put the file's own lists into the audio system;
    // SaveLocation would then write those back.
    audio->SetMusicList(m_LocationMusic);
    audio->SetEnvironmentSoundList(m_LocationSounds);
    return LOADSAVE()->SaveLocation(folder, file);
}
