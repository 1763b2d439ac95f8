#pragma once
// A named time mark of an animation clip: time in sequence seconds and an owned text.
class NiTextKey
{
public:
    NiTextKey() = default;
    NiTextKey(float time, const char* text);
    ~NiTextKey();
    NiTextKey(const NiTextKey& other);
    NiTextKey& operator=(const NiTextKey& other);

    float GetTime() const { return m_fTime; }
    void SetTime(float time) { m_fTime = time; }
    const char* GetText() const { return m_pcText; }
    // Stores a copy (null clears the text).
    void SetText(const char* text);
    // The text without copying it (the key owns it from now on).
    void AdoptText(char* text);

    // Same time and the same text (absent equals only absent).
    bool operator==(const NiTextKey& other) const;

private:
    float m_fTime = 0.0f;
    char* m_pcText = nullptr;
};
