#pragma once
// The render states one pass (or a whole shader) sets before drawing: a list of states
// set only, and a list of states set with the old value saved, put back by Restore.
#include <cstdint>
#include <string>
#include <vector>

class NiD3DStateCache;

class NiD3DStateList
{
public:
    struct Node
    {
        std::uint32_t m_uiState = 0;
        std::uint32_t m_uiValue = 0;
        Node* m_pkNext = nullptr;
        Node* m_pkPrevious = nullptr;
    };

    NiD3DStateList() = default;
    ~NiD3DStateList();
    NiD3DStateList(const NiD3DStateList&) = delete;
    NiD3DStateList& operator=(const NiD3DStateList&) = delete;

    // An empty list from the pool; Release gives a pooled list back and deletes any other.
    static NiD3DStateList* Create();
    static void Release(NiD3DStateList* list);
    static void SetD3DRenderState(NiD3DStateCache* renderState);
    // False while lists or nodes are out of their pools.
    static bool FreePool();

    // A state already listed takes the value and moves to the list the flag selects.
    void SetState(std::uint32_t state, std::uint32_t value, bool restore);
    bool GetState(std::uint32_t state, std::uint32_t& value, bool& restore) const;
    // A state that takes the named global constant's value at each Apply, or the fallback
    // while the constant holds none; the constant stays registered while the list holds it.
    // A constant of four floats or more is a colour (r, g, b, a) and gives its ARGB word.
    void BindState(std::uint32_t state, const char* constant, std::uint32_t fallback, bool restore);
    // The device's ARGB word of a colour of four floats in 0..1, each channel rounded.
    static std::uint32_t ColourWord(const float* rgba);
    std::uint32_t GetBoundCount() const { return static_cast<std::uint32_t>(m_kBound.size()); }
    // Set-only states, then the restored ones with their old values saved.
    void Apply() const;
    // Puts back what Apply saved for the restored states.
    void Restore() const;
    void RemoveAll();

    std::uint32_t GetSetCount() const { return m_uiSetCount; }
    std::uint32_t GetRestoreCount() const { return m_uiRestoreCount; }
    bool IsPooled() const { return m_bPooled; }

private:
    template <class T> friend class NiD3DObjectPool;
    void Reset()
    {
        RemoveAll();
        m_bPooled = false;
    }
    Node* Find(std::uint32_t state, bool& restore) const;
    void Unlink(Node* node, bool restore);
    void PushFront(Node* node, bool restore);

    struct Bound
    {
        std::uint32_t m_uiState;
        std::string m_kConstant;
        std::uint32_t m_uiFallback;
        bool m_bRestore;
        bool m_bRegistered;
    };

    bool m_bPooled = false;
    std::vector<Bound> m_kBound;
    std::uint32_t m_uiSetCount = 0;
    Node* m_pkSetHead = nullptr;
    std::uint32_t m_uiRestoreCount = 0;
    Node* m_pkRestoreHead = nullptr;
};
