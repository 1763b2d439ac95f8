#pragma once
// What the unattended stress test reaches of the running game: its random draws, clock,
// windows, input queue, memory figures and the player's airline. The default host talks to
// the game's systems (a window or system that is not there answers "not shown" or does
// nothing); tests install a recording double.
#include "base/utils/Types.h"

struct EventData;

class StressTestHost
{
public:
    virtual ~StressTestHost() = default;

    // --- draws (the game's generator) ---
    virtual uint32 RandIntMax(uint32 n); // 0 ... n
    virtual double RandUnit();           // [0, 1)

    // --- state, clock and night ---
    virtual String GetCurrentStateName();
    virtual bool IsGameState(const String& name);
    virtual void GetClock(uint32& hour, uint32& minute);
    // Starts the night at once and, unless it is shown, opens the day-change window over it.
    virtual void StartNight();
    virtual bool IsDayChangeShown();

    // --- windows the test presses ---
    virtual bool IsDialogTextShown();
    virtual void PressDialogContinue();
    virtual bool IsIngameOptionsShown();
    virtual void CloseIngameOptions();
    virtual void StartNewGameFromMenu();
    virtual bool IsAvatarCreateShown();
    virtual void NextAvatar();
    virtual void PreviousAvatar();
    virtual void ConfirmAvatar();
    virtual bool IsAvatarIntroShown();
    virtual void ShowNextIntroPage();
    virtual bool IsMissionSelectionShown();
    virtual void SelectMission(int32 index);
    virtual void StartSelectedMission();

    // --- input ---
    virtual void PostEvent(const EventData& event);
    virtual void GetMousePosition(int32& x, int32& y);
    virtual void GetScreenSize(int32& width, int32& height);

    // --- reports ---
    virtual void Console(const WString& text);
    // The six systems' memory in bytes: collision, cell partition, graphics, objects,
    // audio, graphic data.
    virtual uint64 GetSystemsMemory();
    // The memory the system can still give, in MB; 0 when it does not say.
    virtual uint64 GetAvailableMemoryMB();
    // One block of that many bytes, freed at once; false when refused.
    virtual bool TryAllocate(uint64 bytes);
    virtual void WriteMemoryReport();
    virtual void CheckForInvalidAttachments();
    virtual void WinMission();

    // --- the player's airline ---
    virtual bool GetAvatarPlayer(int32& playerNumber);
    // Buys a random airplane, crews it and books one eighth of its price back; its id or 0.
    virtual uint32 PurchaseAirplane(int32 playerNumber);
    virtual STDvector<uint32> GetAirplanes(int32 playerNumber);
    struct RouteEnds
    {
        String start;
        String target;
    };
    virtual STDvector<RouteEnds> GetPlayerRoutes(int32 playerNumber);
    virtual void ReturnRoute(int32 playerNumber, const RouteEnds& route);
    // Open, offered and not yet rented.
    virtual STDvector<RouteEnds> GetRentableRoutes(int32 playerNumber);
    virtual void RentRoute(int32 playerNumber, const RouteEnds& route);
    // The airplane's flight numbers in plan order.
    virtual STDvector<int32> GetFlights(uint32 airplane);
    virtual bool RemoveFlight(uint32 airplane, int32 flightNumber, bool force);
    // The AI tick now, the tick the current game day began at, and the ticks per game minute.
    virtual int64 GetNowTick();
    virtual int64 GetDayStartTick();
    virtual int64 GetTicksPerMinute();
    virtual int64 CalcFlightTicks(uint32 airplane, const RouteEnds& route);
    // A route flight, or a maintenance when route is null.
    virtual void InsertFlight(uint32 airplane, const RouteEnds* route, int64 departure, int64 arrival);
};
