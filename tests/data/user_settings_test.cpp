/*
 * Tests reading and writing of numeric user settings in the registry. Each test first creates a
 * ScratchUserSettings, which points the settings key path at another key while it lives, and only
 * then reads or writes. Values come either from WriteUserSetting or, when they must be malformed,
 * from PutRaw; reads pass a fallback that differs from the stored value wherever the two must be
 * told apart.
 */
#include "data/user_settings.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_user_settings.h"

namespace {

using Velmo::ReadUserSetting;
using Velmo::WriteUserSetting;

TEST(UserSettings, AWrittenValueIsReadBackAndAMissingOneIsTheFallback) {
    VelmoTest::ScratchUserSettings settings;
    EXPECT_EQ(ReadUserSetting(L"Zoom", 7), 7u) << "no key yet";
    // An assertion, since the reads that follow mean nothing unless the write succeeded.
    ASSERT_TRUE(WriteUserSetting(L"Zoom", 3));
    EXPECT_TRUE(settings.KeyExists());
    EXPECT_EQ(ReadUserSetting(L"Zoom", 7), 3u);
    EXPECT_EQ(ReadUserSetting(L"Other", 7), 7u) << "key there, value missing";
    ASSERT_TRUE(WriteUserSetting(L"Zoom", 0));
    EXPECT_EQ(ReadUserSetting(L"Zoom", 7), 0u) << "zero is a value like any other";
}

TEST(UserSettings, ADamagedOrForeignValueReadsAsTheFallback) {
    VelmoTest::ScratchUserSettings settings;
    // The stored values stand for 2 where they hold anything, while the reads below fall back to
    // 5, so a value accepted by mistake shows up.
    const DWORD two = 2;
    const unsigned long long wide = 2;
    const wchar_t text[] = L"2";
    const BYTE shortValue[2] = {2, 0};
    settings.PutRaw(L"AsText", REG_SZ, text, sizeof(text));
    settings.PutRaw(L"AsQword", REG_QWORD, &wide, sizeof(wide));
    settings.PutRaw(L"TooShort", REG_DWORD, shortValue, sizeof(shortValue));
    settings.PutRaw(L"Binary", REG_BINARY, &two, sizeof(two));
    // Four bytes long like a good value, so only the type can give it away; the same holds for
    // Binary.
    settings.PutRaw(L"BigEndian", REG_DWORD_BIG_ENDIAN, &two, sizeof(two));
    settings.PutRaw(L"Empty", REG_DWORD, nullptr, 0);
    for (const wchar_t* name :
         {L"AsText", L"AsQword", L"TooShort", L"Binary", L"BigEndian", L"Empty"}) {
        EXPECT_EQ(ReadUserSetting(name, 5), 5u) << static_cast<const void*>(name);
    }
    ASSERT_TRUE(WriteUserSetting(L"Zoom", 9));
    // 9 lies outside 1 to 8 and yields the fallback 1; clamping would have given 8.
    EXPECT_EQ(ReadUserSetting(L"Zoom", 1, 1, 8), 1u) << "above the caller's bounds";
    ASSERT_TRUE(WriteUserSetting(L"Zoom", 0));
    EXPECT_EQ(ReadUserSetting(L"Zoom", 1, 1, 8), 1u) << "below the caller's bounds";
    ASSERT_TRUE(WriteUserSetting(L"Zoom", 8));
    EXPECT_EQ(ReadUserSetting(L"Zoom", 1, 1, 8), 8u) << "the bounds belong to the range";
}

TEST(UserSettings, TheScratchKeyLeavesNothingBehind) {
    std::wstring path;
    {
        VelmoTest::ScratchUserSettings settings;
        // Copied out because the object is gone when the key is looked up below.
        path = settings.path;
        ASSERT_TRUE(WriteUserSetting(L"Zoom", 2));
        EXPECT_NE(std::wstring(Velmo::userSettingsKeyPath), Velmo::userSettingsKey);
    }
    EXPECT_EQ(std::wstring(Velmo::userSettingsKeyPath), Velmo::userSettingsKey);
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
}

}  // namespace
