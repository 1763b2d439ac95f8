#pragma once
// The second-hand market of airplanes, staff and animals: an AI controller ("market") whose
// stock is real game objects in the inventory of one market object ("market" of "special").
// It fills the stock from the market types of the data, removes stock at random, prices it,
// makes offers for what the players put up for sale, and lets windows buy and sell. It runs
// once a game day ("updateondaychange") or on every controller update. The game creates it
// through the AI set-up's factory; bookings go through the location's economy (EcoSimImpl),
// what the libraries above do with animals and staff through the economy's host.
#include <map>

#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class MarketplaceController : public AIController
{
public:
    // The most objects of one type the stock holds: its volumes are 8-bit.
    static constexpr uint32 kMostVolume = 255;

    // One kind of object the market deals in, keyed by folder + "/" + entry name.
    struct MarketType
    {
        int32 kind = 0; // 1 airplane, 2 staff, 0 other (animals)
        uint8 maxMarketVolume = 0;
        uint8 minMarketVolume = 0;
        float inflow = 0.0f;
        float outflow = 0.1f;
        int32 maxPrice = 0;
        int32 minPrice = 0;
        float marketPriceVariation = 0.0f;
        int32 minLevel = -1;
        int32 count = 0;
        STDvector<uint32> objectIds;
    };
    // Key order, so that the draws and the stock repeat under a seed.
    using TypeTable = std::map<WString, MarketType>;

    MarketplaceController();
    ~MarketplaceController() override;

    // --- set-up (MarketplaceController.cpp) ---
    // Reads the settings and builds the type table from the airplane and staff folders.
    bool Initialize() override;
    // The market update of the controlled object, unless the market runs once a day.
    void OnUpdate(GameObjectPtr object) override;

    // The settings, process-wide.
    static inline bool s_bUpdateOnDayChange = false;
    static inline float s_fChanceRemoveMarket = 0.25f;
    static inline int32 s_iNumRemoveMarket = 1;
    // Switches set by the quest commands and the level editor.
    static inline bool s_bAnimalMarketEnabled = false;
    static inline bool s_bStaffMarketEnabled = false;
    static inline bool s_bSellingEnabled = true;
    static inline float s_fPriceFactor = 1.0f;

    // The market's object id: the first object the controller controls; 0 without the
    // controller or an object.
    static uint32 GetFirstMarketId();
    // After a profile load: the market keeps no special offers, so nothing to renew.
    static void RebuildSpecials() {}

    const TypeTable& GetTypes() const { return m_Types; }
    // The type of the key; a key not yet known gets a new entry with the defaults.
    MarketType& GetType(const WString& key);
    static WString TypeKey(const GameObjectPtr& object);
    static WString TypeKey(const WString& folder, const WString& name);

    // --- the stock (MarketplaceController.cpp) ---
    // The first controlled object; without one, "market" of "special" is made and switched
    // on. Empty when it cannot be made.
    GameObjectPtr GetMarketObject();
    // The ids of INVENTORYLIST (SELLLIST), or only those whose bool of the key is true; true
    // when any.
    bool GetMarketItems(STDvector<uint32>& out, HashKey kind = HashKey());
    bool GetSellItems(STDvector<uint32>& out, HashKey kind = HashKey());
    bool IsInMarket(const GameObjectPtr& object);

    // --- the day's or update's step (MarketplaceControllerUpdate.cpp) ---
    void OnDayChange();
    void UpdateMarket(const GameObjectPtr& market);
    // The market's update at once, whatever the day; nothing without the controller.
    static void UpdateNow();

    // --- prices and trade (MarketplaceControllerTrade.cpp) ---
    // The price of an object of the type in whole hundreds; an offer is the market's buying
    // price (the object is not in the stock and the price does not vary).
    int32 GetPrice(const GameObjectPtr& object, const MarketType& type, bool offer, float factor);
    int32 GetMarketValue(const GameObjectPtr& object);
    void UpdateSalePrices(const WString& key);
    bool AddToMarket(const WString& folder, const WString& name, uint32 number, bool force);
    bool AddObjectToMarket(const GameObjectPtr& object);
    uint32 RemoveTypeFromMarket(const WString& folder, const WString& name);
    void ClearMarket();
    bool BuyFromMarket(uint32 marketId, uint32 objectId, bool book, bool activate);
    bool SellToMarket(const GameObjectPtr& object);
    bool WithdrawSale(uint32 objectId);

private:
    void ReadType(const WString& folder, const WString& name);
    void PutIntoStock(const GameObjectPtr& market, const GameObjectPtr& object);
    void TakeOutOfStock(const GameObjectPtr& market, const GameObjectPtr& object);
    // MarketplaceControllerUpdate.cpp
    bool RemoveAtRandom(const GameObjectPtr& market);
    void Recount(const GameObjectPtr& market);
    uint32 CountInflow(const MarketType& type, uint32 questLevel) const;
    bool CreateStockObject(const GameObjectPtr& market, const WString& key);
    void MakeOffers(const GameObjectPtr& market, const STDvector<WString>& stocked);
    bool RandomizeAirplane(const GameObjectPtr& airplane);
    bool RandomizeStaff(const GameObjectPtr& staff, const MarketType& type);
    bool RandomizeAnimal(const GameObjectPtr& animal);
    // By kind: animal, airplane, staff.
    bool Randomize(const GameObjectPtr& object, const MarketType& type);

    TypeTable m_Types;
};

// The one controller; null while there is none.
MarketplaceController* MARKETPLACE();
