#pragma once
// A dialog's controls by id: an open-addressing table built once when the dialog is made,
// so that every item message (a bar's move, its label's text) finds its control without a
// scan of the dialog. Ids are unique within a dialog; the model keeps the controls.
#include <cstdint>
#include <span>
#include <vector>

namespace dialogs
{
class ItemTable
{
public:
    // ids[i] is control i's id; `skip` marks controls nobody addresses.
    void Build(std::span<const int> ids, int skip);
    // The control's place, or -1.
    int Find(int id) const;

private:
    struct Entry
    {
        int id = 0;
        std::int32_t place = -1; // -1: empty
    };
    std::size_t Home(int id) const;
    std::vector<Entry> m_Entries;
    std::uint32_t m_uBits = 0;
};
} // namespace dialogs
