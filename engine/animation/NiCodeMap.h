#pragma once
// Map from a signed 32-bit code (KFM event codes, sequence codes) to a value: 37 buckets
// chosen by the code as unsigned modulo 37, entries of a bucket in the order they were
// added. Walks visit the buckets in index order, so the order of codes is reproducible.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

template <class V> class NiCodeMap
{
public:
    static constexpr std::uint32_t kBucketCount = 37;

    V* Find(std::int32_t code)
    {
        for (auto& entry : Bucket(code))
            if (entry.first == code)
                return &entry.second;
        return nullptr;
    }
    const V* Find(std::int32_t code) const { return const_cast<NiCodeMap*>(this)->Find(code); }
    bool Contains(std::int32_t code) const { return Find(code) != nullptr; }

    // An equal code keeps its place and gets the new value.
    V& Set(std::int32_t code, V value)
    {
        if (V* existing = Find(code))
        {
            *existing = std::move(value);
            return *existing;
        }
        ++m_uiCount;
        return Bucket(code).emplace_back(code, std::move(value)).second;
    }

    bool Remove(std::int32_t code)
    {
        auto& bucket = Bucket(code);
        for (auto it = bucket.begin(); it != bucket.end(); ++it)
        {
            if (it->first == code)
            {
                bucket.erase(it);
                --m_uiCount;
                return true;
            }
        }
        return false;
    }

    void Clear()
    {
        for (auto& bucket : m_akBuckets)
            bucket.clear();
        m_uiCount = 0;
    }

    std::uint32_t GetCount() const { return m_uiCount; }

    // function(code, value) in map order.
    template <class F> void ForEach(F&& function) const
    {
        for (const auto& bucket : m_akBuckets)
            for (const auto& entry : bucket)
                function(entry.first, entry.second);
    }
    template <class F> void ForEach(F&& function)
    {
        for (auto& bucket : m_akBuckets)
            for (auto& entry : bucket)
                function(entry.first, entry.second);
    }

    std::vector<std::int32_t> GetCodes() const
    {
        std::vector<std::int32_t> codes;
        codes.reserve(m_uiCount);
        ForEach([&](std::int32_t code, const V&) { codes.push_back(code); });
        return codes;
    }

private:
    std::vector<std::pair<std::int32_t, V>>& Bucket(std::int32_t code)
    {
        return m_akBuckets[static_cast<std::uint32_t>(code) % kBucketCount];
    }

    std::array<std::vector<std::pair<std::int32_t, V>>, kBucketCount> m_akBuckets;
    std::uint32_t m_uiCount = 0;
};
