#pragma once
// The game's AI module: registers the game's controllers, and on every timer event runs as
// many AI steps as the game speed asks. A step advances the AI time, the weather, the
// terrain clock and, while a game state is current, date, calendar, flight plans and the keyed
// controllers; then every controller's tick. Before the steps it moves the terraform tool and
// checks the end of the working day; the calendar's callbacks run the airline's hourly, daily
// and monthly business. Whether the current state is a game state, the terraform tool, what
// the day cycle and the night ask of the application go through the airline's host
// (AirlineHost), and so do the controllers whose classes live in the libraries above.
#include <map>

#include "base/gameobject/NeedCode.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class AIController;
class GameObjectPtr;

class AppAI : public Singleton<AppAI>
{
public:
    // Makes a new controller of one type; the AI system owns it.
    using ControllerFactory = AIController* (*)();
    template <class Controller> static AIController* MakeController() { return new Controller; }
    // A row of a table of controllers by their type names.
    struct ControllerRow
    {
        const char* name;
        ControllerFactory create;
    };

    // Registers the controllers and the timer handler "AppAI::UpdateAI"; always true.
    bool Initialize();
    // Unregisters the timer handler.
    void Shutdown();
    // The timer handler: the speed's number of AI steps; never takes the event.
    bool UpdateAI(const EventData& event);
    // One AI step.
    void UpdateAITime();

    // --- the day cycle ---
    // The calendar's callbacks: the airline's hourly, daily and monthly business, in order.
    void OnHourChange();
    void OnDayChange();
    void OnMonthChange();
    // The days between two attractiveness reports (15: every sixteenth day change), and the
    // day changes since the last one.
    uint32 m_uReportInterval = 0;
    static inline uint32 s_uDaysSinceReport = 0;

    // --- the item catalogue, kinds and attractiveness (AppAIItems.cpp) ---
    // What airport objects sell or provide, keyed "folder\name" (folders "item" and
    // "service"); the animal and passenger kinds; the locations' minimum levels. Built by
    // Initialize, emptied by Shutdown. A key the catalogue lacks reads false and 0.
    struct ItemRecord
    {
        WString name;
        int32 maxFee = 0;
        int32 defaultFee = 0;
        int32 price = 0;
        int32 maintenance = 0;
        float attractiveness = 0.0f;
        NeedCode need = NeedCode(0);
        bool warming = false;
        bool cooling = false;
        bool roofing = false;
        // Whether the entry gives these values at all (the goods window skips or unlimits).
        bool hasMaxFee = false;
        bool hasMaintenance = false;
        bool hasAttractiveness = false;
    };
    void LoadItemData();
    void ClearItemData();
    static const ItemRecord* FindItem(const String& key);

    static bool GetItemDefaultFee(const String& key, int32& fee);
    static bool GetItemMaxFee(const String& key, int32& fee);
    static bool GetItemPrice(const String& key, int32& price);
    static bool GetItemMaintenance(const String& key, int32& maintenance);
    static bool GetItemAttractiveness(const String& key, float& attractiveness);
    static bool GetItemNeed(const String& key, NeedCode& need);
    static bool IsItemWarming(const String& key);
    static bool IsItemCooling(const String& key);
    static bool IsItemRoofing(const String& key);
    // No data marks an item as an attachment: always false.
    static bool IsAttachmentItem(const String& key);
    // The shared empty name for a key the catalogue lacks.
    static const WString& GetItemName(const String& key);
    // The key's folder, lower-cased, without the separator; always true.
    static bool GetItemFolder(WString& folder, const String& key);

    static const STDvector<WString>& GetAnimalKinds();
    // The shared empty name past the end.
    static const WString& GetPassengerKind(uint32 index);
    static uint32 GetPassengerKindCount();
    static bool GetLocationMinLevel(const WString& location, uint32& level);

    // The market's two tables per item key, which the market fills.
    static bool GetMarketText(const String& key, WString& text);
    static bool GetMarketValue(const String& key, float& value);
    static inline std::map<String, WString> s_MarketTexts;
    static inline std::map<String, float> s_MarketValues;

    // Appends the need codes of the shop's stock (18 codes, ascending).
    static void GetStockNeedCodes(STDvector<NeedCode>& out);
    // Whether the need shows in the need lists; false outside 0 to 35.
    static bool IsNeedShown(NeedCode need);

    // The attractiveness of a service object: its base value; with items, the weakest of its
    // needs among eat, drink, shopping and sweetie; with upgrades, its best bought one. Scaled
    // by its upkeep, in quarter steps from 0 to 3. The maxima count every listed item and
    // upgrade and are whole numbers; the need forms look at that need alone.
    static float GetObjectAttractiveness(const GameObjectPtr& object);
    static float GetMaxObjectAttractiveness(const GameObjectPtr& object);
    static float GetObjectNeedAttractiveness(const GameObjectPtr& object, NeedCode need);
    static float GetMaxObjectNeedAttractiveness(const GameObjectPtr& object, NeedCode need);
    // The best catalogue attractiveness of the offered (or all listed) items of that need:
    // a whole number, at most 3.
    static float GetItemNeedAttractiveness(const GameObjectPtr& object, NeedCode need);
    static float GetMaxItemNeedAttractiveness(const GameObjectPtr& object, NeedCode need);
    // The daily upkeep: 0 while closed, else MAINTENANCE plus the offered items and the bought
    // upgrades.
    static int32 GetObjectMaintenance(const GameObjectPtr& object);

    // The report of one kind of service that could still be made more attractive, chosen at
    // random among the kinds with such an object. The day cycle that calls it starts its
    // count of days again.
    void ReportUnattractiveService();

    // The visitors' comments on an object, at most BLOGSIZE, one per author.
    static void ClearBlog(const GameObjectPtr& object);
    static void AddBlogEntry(const GameObjectPtr& object, const String& label, const WString& substitution,
                             const WString& author, float satisfaction, uint32 level);

    bool IsInGameState() const;

    // The disease table: a disease's name to its category ("severedisease" marks a severe
    // one). Nothing fills it yet; an unknown disease has the empty category.
    String GetDiseaseCategory(const String& disease) const;
    std::map<String, String> m_DiseaseCategories;
    // The disease table's factor of a disease (the need controller speeds up the fall of rest
    // by factors above 1); false, factor 0, for a disease the table lacks. Nothing fills it yet.
    bool GetDiseaseFactor(const String& disease, float& factor) const;
    std::map<String, float> m_DiseaseFactors;

    // --- the night ---
    // The fast-forwarded night of the day cycle (process-wide; Initialize ends it): no
    // scene effects are drawn and the game is not saved on quitting while it runs.
    static bool IsNightRunning() { return s_bNightRunning; }
    static void SetNightRunning(bool running) { s_bNightRunning = running; }
    // The AI tick at which the running night ends.
    static int64 GetNightEnd() { return s_iNightEnd; }

    // The end of the working day, once per timer event: the announcement an hour before
    // closing, the closing-time box, then the night at two game minutes per timer event
    // until 09:00 next morning in the meeting room.
    void CheckEndOfDay();
    // The night at once: it ends at 09:00 next morning, and the player goes to the office.
    // The day-change window is the caller's.
    void StartNight();
    // Day again at once: normal speed, the night's end told, the meeting room.
    void EndNight();
    // The current user to the meeting room: the day-change window goes, normal speed.
    static void GoToMeeting();
    // No announcement, closing-time box or night of a game that was left carries into the
    // next game of the process.
    static void ClearDayCycle();
    // The tick at which the current game day began.
    static int64 GetDayStartTick();
    static bool IsEndOfDayAnnounced() { return s_bEndOfDayAnnounced; }
    static bool IsEndOfDayBoxShown() { return s_bEndOfDayBoxShown; }
    // The mission's "nodaychange": the working day never ends.
    static void SetNoDayChange(bool on) { s_bNoDayChange = on; }
    static bool IsNoDayChange() { return s_bNoDayChange; }

    // --- the time skip ---
    // Days and hours passed behind the load screen (process-wide; Initialize ends it): the
    // AI runs fast, the working day waits, and at the target the speed is 1 again and the
    // day-change window closes.
    static void StartTimeSkip(int64 target)
    {
        s_iSkipTarget = target;
        s_bSkipRunning = true;
    }
    static bool IsTimeSkipRunning() { return s_bSkipRunning; }
    static int64 GetSkipTarget() { return s_iSkipTarget; }

private:
    static inline bool s_bNightRunning = false;
    static inline bool s_bEndOfDayAnnounced = false;
    static inline bool s_bEndOfDayBoxShown = false;
    static inline bool s_bNoDayChange = false;
    static inline int64 s_iNightEnd = 0;
    static inline bool s_bSkipRunning = false;
    static inline int64 s_iSkipTarget = 0;

    // The closing time: the box, then the night unless the developer's box holds it.
    void OnClosingTime(const String& state, const String& location);
    // While the night runs: two game minutes per timer event (one from 08:58), day again
    // at its end.
    void StepNight();
    // While the time skip runs, once per timer event.
    void StepTimeSkip();
    // The airplanes' periodic schedules for the coming period, at every night's start.
    void RenewPeriodicSchedules();

    void RegisterControllers();
    void BindCalendarCallbacks();
    void StepWeather();
    void AdvanceTerrainClock();
};

AppAI* APPAI();
