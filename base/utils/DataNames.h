#pragma once
// Distinct types for the two names of a data entry, so that a folder can never be
// passed where an entry name belongs (the operations take them in both orders). The
// names are kept as given: each operation says whether it lower-cases them.
#include <string_view>

#include "base/utils/Types.h"

struct DataFolderName
{
    explicit DataFolderName(WString name) : m_sName(std::move(name)) {}
    explicit DataFolderName(const char16_t* name) : m_sName(name) {}
    const WString& Get() const { return m_sName; }

    WString m_sName;
};

struct DataEntryName
{
    explicit DataEntryName(WString name) : m_sName(std::move(name)) {}
    explicit DataEntryName(const char16_t* name) : m_sName(name) {}
    const WString& Get() const { return m_sName; }

    WString m_sName;
};

// Borrowed forms of the two names, for lookups that keep nothing: no copy is made, so the
// text must outlive the lookup.
struct DataFolderNameView
{
    explicit DataFolderNameView(std::u16string_view name) : m_sName(name) {}
    std::u16string_view Get() const { return m_sName; }

    std::u16string_view m_sName;
};

struct DataEntryNameView
{
    explicit DataEntryNameView(std::u16string_view name) : m_sName(name) {}
    std::u16string_view Get() const { return m_sName; }

    std::u16string_view m_sName;
};
