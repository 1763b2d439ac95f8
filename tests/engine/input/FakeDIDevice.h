/*
 * Answers the DirectInput calls from plain fields, so a test can script a device's input and its
 * failures. Records queued with Add leave through GetDeviceData, and GetDeviceState copies the key
 * array. The result fields steer acquiring, polling and both kinds of reading; the remaining
 * device calls give fixed answers.
 */
#pragma once
// A DirectInput device whose answers the test sets: buffered records, the key state and the
// results of acquiring, polling and reading.
#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/dinput/DInput.h"

class FakeDIDevice : public dinput::IDirectInputDevice8A
{
public:
    // The references are just counted. Reaching zero deletes nothing, because the test owns the
    // object.
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    dinput::HRESULT EnumObjects(dinput::LPDIENUMDEVICEOBJECTSCALLBACKA, void*, std::uint32_t) override
    {
        return dinput::DI_OK;
    }
    dinput::HRESULT GetProperty(std::uint32_t, dinput::DIPROPHEADER*) override
    {
        return dinput::DIERR_UNSUPPORTED;
    }
    dinput::HRESULT SetProperty(std::uint32_t, const dinput::DIPROPHEADER*) override { return dinput::DI_OK; }
    dinput::HRESULT Acquire() override
    {
        ++acquireCalls;
        return acquireResult;
    }
    dinput::HRESULT Unacquire() override { return dinput::DI_OK; }
    dinput::HRESULT GetDeviceState(std::uint32_t size, void* data) override
    {
        if (dinput::Failed(stateResult))
            return stateResult;
        // Copies at most 256 bytes; if the caller's buffer is larger, the rest of it stays
        // untouched.
        std::memcpy(data, keys, std::min<std::size_t>(size, sizeof(keys)));
        return dinput::DI_OK;
    }
    dinput::HRESULT GetDeviceData(std::uint32_t, dinput::DIDEVICEOBJECTDATA* data, std::uint32_t* inOut,
                                  std::uint32_t) override
    {
        // A failed read reports zero records but keeps the queue, so they can still be read once
        // the result is set back.
        if (dinput::Failed(dataResult))
        {
            *inOut = 0;
            return dataResult;
        }
        // The count comes in as the capacity and goes out as the number delivered: with 5 queued
        // and room for 3, 3 leave and 2 wait for the next read.
        const std::size_t count = std::min<std::size_t>(*inOut, records.size());
        // Without a buffer the records are still removed below, which flushes them.
        if (data)
            std::copy_n(records.begin(), count, data);
        records.erase(records.begin(), records.begin() + std::ptrdiff_t(count));
        *inOut = std::uint32_t(count);
        // Reported once, together with records. DI_BUFFEROVERFLOW is a success code, so the
        // delivered records remain valid.
        if (overflow && count)
        {
            overflow = false;
            return dinput::DI_BUFFEROVERFLOW;
        }
        return dinput::DI_OK;
    }
    dinput::HRESULT SetDataFormat(const dinput::DIDATAFORMAT*) override { return dinput::DI_OK; }
    dinput::HRESULT SetCooperativeLevel(void*, std::uint32_t) override { return dinput::DI_OK; }
    dinput::HRESULT GetDeviceInfo(dinput::DIDEVICEINSTANCEA*) override { return dinput::DI_OK; }
    dinput::HRESULT Poll() override { return pollResult; }
    dinput::HRESULT BuildActionMap(dinput::DIACTIONFORMATA*, const char*, std::uint32_t) override
    {
        return dinput::DI_OK;
    }
    dinput::HRESULT SetActionMap(dinput::DIACTIONFORMATA*, const char*, std::uint32_t) override
    {
        return dinput::DI_OK;
    }

    void Add(std::uint32_t offset, std::int32_t data, std::uintptr_t appData = 0)
    {
        dinput::DIDEVICEOBJECTDATA record;
        record.dwOfs = offset;
        record.dwData = std::uint32_t(data);
        record.uAppData = appData;
        records.push_back(record);
    }

    std::deque<dinput::DIDEVICEOBJECTDATA> records;
    bool overflow = false;
    // Indexed by key code; the tests set 0x80 for a key that is down.
    std::uint8_t keys[256] = {};
    dinput::HRESULT acquireResult = dinput::DI_OK;
    dinput::HRESULT dataResult = dinput::DI_OK;
    dinput::HRESULT stateResult = dinput::DI_OK;
    dinput::HRESULT pollResult = dinput::DI_OK;
    int acquireCalls = 0;
    std::uint32_t refs = 1;
};
