#pragma once
// The game's listener on the error system: an error record is shown in a box titled
// "ERROR" and ends the program, a debug record (written only while debug logging is on)
// is shown as a warning that offers to end it, and a console record becomes a line of the
// in-game console. No box waits: the game goes on under it, and the warning's Abort ends
// the program when it is pressed. The box and the end of the program go through the
// airline's host (AirlineHost), so that tests watch them.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class AppError : public Singleton<AppError>
{
public:
    static constexpr int32 kCodeOk = 0;
    static constexpr int32 kCodeIgnore = 1;
    static constexpr int32 kCodeAbort = 6;
    static constexpr int32 kCodeNone = 11;

    ~AppError() override;

    // Installs the three listeners in the error system. A listener already there (a
    // capture of the records) stays, as the console's own listener does.
    void Initialize();
    void ShowError(const WString& text);
    void ShowWarning(const WString& text);
    void PrintToConsole(const WString& text);
    // The warning box's answer, when the player gives it.
    void OnWarningAnswered(int32 code);

private:
    // A record written while a box is being shown (by the box itself) gets no box of its
    // own: it would ask for a box again, without end.
    bool m_bShowing = false;
    bool m_bErrorInstalled = false;
    bool m_bDebugInstalled = false;
    bool m_bConsoleInstalled = false;
};

AppError* APPERROR();
