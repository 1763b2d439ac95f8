#pragma once
// Where the build menu's entries come from: one provider per mode (the build catalogue, the
// customization, the trade shop's purchase and sale lists, the inventory), each listing its
// entries for the current category and taking back what the player does with one. The build
// menu owns one of each and swaps a pointer between them. Beside them the record every
// provider describes an entry with, the hand test every action that takes something into the
// hand asks first, and the two mission tests of the inventory.
#include <map>
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class Config;

struct BuildoptionsEntry_t
{
    // Arguments in the providers' order. A string that cannot be copied destroys the ones
    // already copied and the failure propagates: no half-made entry remains.
    BuildoptionsEntry_t(const WString& key, const WString& iconName, const WString& name, const WString& folder,
                        uint32 objectId, bool unavailable, bool hasSection, int32 sex, bool noCopulateNeed,
                        int32 buildIndex, float attractiveness)
        : m_sKey(key), m_sIconName(iconName), m_sName(name), m_sFolder(folder), m_uObjectId(objectId),
          m_iBuildIndex(buildIndex), m_fAttractiveness(attractiveness), m_bUnavailable(unavailable),
          m_bHasSection(hasSection), m_bNoCopulateNeed(noCopulateNeed), m_iSex(sex)
    {
    }
    BuildoptionsEntry_t() = default;

    // The catalogue's "folder\name", or "folder/name:id" for an existing object.
    WString m_sKey;
    // Empty: the item button keeps its own icon.
    WString m_sIconName;
    WString m_sName;
    WString m_sFolder;
    // 0 for a catalogue entry, whose object does not exist yet.
    uint32 m_uObjectId = 0;
    // -1 without one, the largest value when compared as unsigned.
    int32 m_iBuildIndex = -1;
    float m_fAttractiveness = 1.0f;
    // The item button is available exactly when this is false.
    bool m_bUnavailable = false;
    // The catalogue holds a non-empty section named by the key.
    bool m_bHasSection = false;
    // The object carries no need variable for "copulate".
    bool m_bNoCopulateNeed = false;
    // 2 when the object has none.
    int32 m_iSex = 2;
};

using BuildoptionsEntries = STDvector<BuildoptionsEntry_t>;
using BuildoptionsCategories = std::set<WString>;

class GuiBuildoptionsDataProvider
{
public:
    virtual ~GuiBuildoptionsDataProvider() = default;

    virtual void ShowEntryInfo(const BuildoptionsEntry_t& entry) = 0;
    virtual void ActivateEntry(const BuildoptionsEntry_t& entry, bool& done) = 0;
    virtual void ConfirmSaleEntry(const BuildoptionsEntry_t& /*entry*/, bool /*flag*/) {}
    virtual void WithdrawSaleEntry(const BuildoptionsEntry_t& /*entry*/, bool /*flag*/) {}
    // The base copies the category and answers true.
    virtual bool SetCategory(const WString& category, bool includeSubfolders, bool groupSubfolders);
    virtual void FillList(BuildoptionsEntries& entries, BuildoptionsCategories& categories,
                          const String& requiredCategory, const STDvector<String>& excludedCategories) = 0;
    virtual bool GetCurrentObject(GameObjectPtr& out) = 0;
    virtual void ReleaseCurrentObject() {}
    // False when the data object's "notbuildable" is set.
    virtual bool IsConfigBuildable(Config& config);
    virtual bool IsObjectBuildable(GameObjectPtr object);

    WString m_sCategory;
};

// The build catalogue: the data objects of a folder and, optionally, of its sub-folders, each
// of those shown whole or as one entry.
class GuiBuildData : public GuiBuildoptionsDataProvider
{
public:
    void ShowEntryInfo(const BuildoptionsEntry_t& entry) override;
    void ActivateEntry(const BuildoptionsEntry_t& entry, bool& done) override;
    // True only when something changed and the category has entries.
    bool SetCategory(const WString& category, bool includeSubfolders, bool groupSubfolders) override;
    void FillList(BuildoptionsEntries& entries, BuildoptionsCategories& categories, const String& requiredCategory,
                  const STDvector<String>& excludedCategories) override;
    bool GetCurrentObject(GameObjectPtr& out) override;
    void ReleaseCurrentObject() override;

    bool m_bIncludeSubfolders = false;
    bool m_bGroupSubfolders = false;
    // The folders listed for the category "all" (the menu's "folderlist_all").
    STDvector<WString> m_allList;
    // Folders a category lists beside its own and its sub-folders (the menu's
    // "folderlist_terraform": the ground, way and fence tools share the terrain menu).
    std::map<WString, STDvector<WString>> m_joinedFolders;
    // Entry names of every folder loaded so far, in folder-name order so that lists repeat.
    std::map<WString, STDvector<WString>> m_cache;
    GameObjectPtr m_pCurrentObject;

protected:
    bool LoadCategory(const WString& category, bool force);
    // Whether the folder is one the category joins, or a sub-folder of one.
    bool IsJoinedFolder(const WString& category, const WString& folder) const;

private:
    struct Filter;
    // The tests every listed data object passes; false skips it.
    bool Qualify(Config& config, const Filter& filter, BuildoptionsCategories& categories, bool& locked,
                 int32& buildIndex);
    void FillFlat(BuildoptionsEntries& entries, BuildoptionsCategories& categories, const Filter& filter);
    void FillSubfolders(BuildoptionsEntries& entries, BuildoptionsCategories& categories, const Filter& filter);
};

// The catalogue for customizing, which remembers the folder it came from.
class GuiCustomizeBuildData : public GuiBuildData
{
public:
    bool EnterFolder(const WString& folder);

    WString m_sPreviousCategory;
};

// The marketplace's offer: activating buys the object last shown and takes it into the hand.
class GuiTradeShopBuyData : public GuiBuildoptionsDataProvider
{
public:
    void ShowEntryInfo(const BuildoptionsEntry_t& entry) override;
    void ActivateEntry(const BuildoptionsEntry_t& entry, bool& done) override;
    void FillList(BuildoptionsEntries& entries, BuildoptionsCategories& categories, const String& requiredCategory,
                  const STDvector<String>& excludedCategories) override;
    bool GetCurrentObject(GameObjectPtr& out) override;
    void ReleaseCurrentObject() override;

    uint32 m_uCurrentObjectId = 0;
};

// The player's objects on sale: activating asks whether to take the customer's offer.
class GuiTradeShopSellData : public GuiTradeShopBuyData
{
public:
    void ActivateEntry(const BuildoptionsEntry_t& entry, bool& done) override;
    void ConfirmSaleEntry(const BuildoptionsEntry_t& entry, bool flag) override;
    void WithdrawSaleEntry(const BuildoptionsEntry_t& entry, bool flag) override;
    void FillList(BuildoptionsEntries& entries, BuildoptionsCategories& categories, const String& requiredCategory,
                  const STDvector<String>& excludedCategories) override;
};

// The avatar's inventory: actors go into the hand, a money gift is paid in, other items are
// placed; nothing is used in the campaign's missions but the fourth.
class GuiInventoryData : public GuiTradeShopBuyData
{
public:
    void ActivateEntry(const BuildoptionsEntry_t& entry, bool& done) override;
    void FillList(BuildoptionsEntries& entries, BuildoptionsCategories& categories, const String& requiredCategory,
                  const STDvector<String>& excludedCategories) override;
    bool IsObjectBuildable(GameObjectPtr object) override;
};

// The wide forms of the narrow texts in order; true when out is not empty. Counted by the
// list's own size, so a list of any length ends.
bool ReadStringListAsWide(STDvector<WString>& out, const STDvector<String>& list);

// While something is in the hand: the "putdownobject" box, and true.
bool CheckPutDownObject();
bool IsMissionFourLocation();
bool IsMissionLocation();
// The id after the last ":" of an object entry's key; 0 without one or past 32 bits.
uint32 BuildoptionsEntryId(const WString& key);
// "textsellanimal" of the current language folder with its first "#" the name and its second
// the amount, in one pass: a "#" the name brings in stays as it is.
WString FormatSellAnimalText(const WString& name, int64 amount);
