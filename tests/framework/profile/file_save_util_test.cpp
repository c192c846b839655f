// The save-file format: encoded names and contents, failures, and keeping unreadable files.
#include <gtest/gtest.h>

#include "framework/profile/extension_method.h"
#include "profile_fixture.h"

using engine::LogLevel;
using Orbisk::Core::ExtensionMethod;
using Orbisk::Core::FileSaveUtil;

// Uses plain TEST because the conversion touches no files. The pairs fix the stored form, Base64
// over two bytes per character with the low byte first: "abc" becomes 6 bytes and therefore 8
// characters without padding. Changing that form would leave existing saves under names that are
// no longer looked up.
TEST(SaveFileNames, GoldenEncodedNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"UserData", "VQBzAGUAcgBEAGEAdABhAA=="},
        {"UserData_BigCoin", "VQBzAGUAcgBEAGEAdABhAF8AQgBpAGcAQwBvAGkAbgA="},
        {"PurchaseData", "UAB1AHIAYwBoAGEAcwBlAEQAYQB0AGEA"},
        {"ClearLevelDataGroup", "QwBsAGUAYQByAEwAZQB2AGUAbABEAGEAdABhAEcAcgBvAHUAcAA="},
        {"ETCDataGroup", "RQBUAEMARABhAHQAYQBHAHIAbwB1AHAA"},
        {"UnlockItemDataGroup", "VQBuAGwAbwBjAGsASQB0AGUAbQBEAGEAdABhAEcAcgBvAHUAcAA="},
        {"abc", "YQBiAGMA"},
        {"", ""},
    };
    for (auto [name, stored] : cases) {
        EXPECT_EQ(ExtensionMethod::EncodeToBase64(name), stored) << name;
        EXPECT_EQ(ExtensionMethod::DecodeFromBase64(stored), name) << stored;
    }
}

TEST_F(ProfileTest, SavesAndLoadsUnderTheEncodedName) {
    // The first flag encodes the file name, the second the contents.
    EXPECT_TRUE(FileSaveUtil::Save("UserData", "abc", true, true));
    EXPECT_EQ(ReadRaw("VQBzAGUAcgBEAGEAdABhAA=="), "YQBiAGMA");
    EXPECT_EQ(FileSaveUtil::Load("UserData", true, true), "abc");

    EXPECT_TRUE(FileSaveUtil::Save("plain.txt", "plain text", false, false));
    EXPECT_EQ(ReadRaw("plain.txt"), "plain text");
    EXPECT_EQ(FileSaveUtil::Load("plain.txt", false, false), "plain text");
    // The other name-encoding choice finds no file.
    EXPECT_EQ(FileSaveUtil::Load("UserData", false, true), "");
    // A missing file loads as empty text and logs nothing, unlike a file that exists but cannot be
    // read.
    EXPECT_EQ(FileSaveUtil::Load("plain.txt", true, false), "");
    EXPECT_TRUE(log->Messages().empty());
    // Nothing but the two files: no temporary files are left behind.
    EXPECT_EQ(Files(), (std::vector<std::string>{"VQBzAGUAcgBEAGEAdABhAA==", "plain.txt"}));
}

// The emoji lie outside the 16-bit range, so each takes two code units that must survive the
// conversion together.
TEST_F(ProfileTest, NonAsciiTextRoundTrips) {
    const std::string texts[] = {"안녕하세요, 펜을 고르세요", "emoji 🎨🖌️ and 👍🏽",
                                 "mixed 日本語 ✓ é \n\t\"quoted\""};
    for (const std::string& text : texts) {
        ASSERT_TRUE(FileSaveUtil::Save("text", text, true, true));
        const std::string raw = ReadRaw(ExtensionMethod::EncodeToBase64("text"));
        // Encoded contents may hold only Base64 characters, whatever the text was.
        EXPECT_EQ(raw.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(FileSaveUtil::Load("text", true, true), text);
        // Saves over the same file with contents left unencoded, so the load must return the text
        // from the new form.
        ASSERT_TRUE(FileSaveUtil::Save("text", text, true, false));
        EXPECT_EQ(FileSaveUtil::Load("text", true, false), text);
    }
    // The character is U+D55C, stored as the bytes 5C D5, which pins the low-byte-first order.
    EXPECT_EQ(ExtensionMethod::EncodeToBase64("한"), "XNU=");
}

// The two encoded names differ in their first character, R against Z, so they stay apart even on a
// file system that ignores case.
TEST_F(ProfileTest, NamesKeepLetterCase) {
    ASSERT_TRUE(FileSaveUtil::Save("Data", "upper", true, true));
    ASSERT_TRUE(FileSaveUtil::Save("data", "lower", true, true));
    EXPECT_EQ(FileSaveUtil::Load("Data", true, true), "upper");
    EXPECT_EQ(FileSaveUtil::Load("data", true, true), "lower");
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(ProfileTest, EmptyDataWritesAnEmptyFileWithAWarning) {
    // Empty text counts as a successful save: the file is created with no bytes, and one warning
    // is logged.
    EXPECT_TRUE(FileSaveUtil::Save("empty", "", true, true));
    EXPECT_TRUE(Has(ExtensionMethod::EncodeToBase64("empty")));
    EXPECT_EQ(ReadRaw(ExtensionMethod::EncodeToBase64("empty")), "");
    EXPECT_EQ(FileSaveUtil::Load("empty", true, true), "");
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              (std::vector<std::string>{"[Orbisk.Core.FileSaveUtil.Save] 저장할 정보가 비어있습니다."}));
    // Loading the empty file is not a decoding failure, so it logs no error.
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
}

TEST_F(ProfileTest, EmptyNameIsRefused) {
    EXPECT_FALSE(FileSaveUtil::Save("", "x", true, true));
    EXPECT_EQ(FileSaveUtil::Load("", true, true), "");
    EXPECT_FALSE(FileSaveUtil::SaveBytes("", {1}, true));
    EXPECT_FALSE(FileSaveUtil::LoadBytes("", true).has_value());
    // The byte versions log under the same Save and Load tags as the text versions, so the four
    // calls give two alternating messages.
    EXPECT_EQ(log->Messages(LogLevel::Error), (std::vector<std::string>{
                                                  "[Orbisk.Core.FileSaveUtil.Save] 파일명이 비어있습니다.",
                                                  "[Orbisk.Core.FileSaveUtil.Load] 파일명이 비어있습니다.",
                                                  "[Orbisk.Core.FileSaveUtil.Save] 파일명이 비어있습니다.",
                                                  "[Orbisk.Core.FileSaveUtil.Load] 파일명이 비어있습니다.",
                                              }));
    EXPECT_TRUE(Files().empty());
}

TEST_F(ProfileTest, UndecodableContentLoadsEmptyAndIsKeptAside) {
    const std::string stored = ExtensionMethod::EncodeToBase64("UserData");
    // Three ways to be invalid: characters outside the alphabet, a length of 7 that is not a
    // multiple of 4, and padding in the middle.
    for (const char* bad : {"not base64!", "YQBiAGM", "YQ=BiAGMA"}) {
        log->Clear();
        // Empties the folder for each case, so the name ending in .corrupt is free again and the
        // expected name stays the same.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        WriteRaw(stored, bad);
        EXPECT_EQ(FileSaveUtil::Load("UserData", true, true), "") << bad;
        auto errors = log->Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << bad;
        // Only the tag at the start and a blank line somewhere after it are fixed; the detail in
        // between may vary.
        EXPECT_EQ(errors[0].rfind("[FileSaveUtil - Load] ", 0), 0u);
        EXPECT_NE(errors[0].find("\n\n"), std::string::npos);
        // The unreadable bytes survive beside the place of the fresh file.
        EXPECT_FALSE(Has(stored));
        EXPECT_EQ(ReadRaw(stored + ".corrupt"), bad);
    }
    // A second unreadable file does not replace the first one kept aside.
    WriteRaw(stored, "second!");
    EXPECT_EQ(FileSaveUtil::Load("UserData", true, true), "");
    EXPECT_EQ(ReadRaw(stored + ".corrupt-2"), "second!");
}

TEST_F(ProfileTest, ByteOrderMarkIsHonoured) {
    // The mark is three bytes and must not appear in the loaded text. A hex escape runs on through
    // hex digits, so text placed right after it must not begin with 0-9 or a-f.
    WriteRaw("bom.txt", "\xEF\xBB\xBFhello");
    EXPECT_EQ(FileSaveUtil::Load("bom.txt", false, false), "hello");
    // Here the mark has to be removed before decoding, because its bytes are not Base64
    // characters.
    WriteRaw(ExtensionMethod::EncodeToBase64("bom"), "\xEF\xBB\xBFYQBiAGMA");
    EXPECT_EQ(FileSaveUtil::Load("bom", true, true), "abc");
}

TEST_F(ProfileTest, UnreadablePathIsLoggedAndLoadsEmpty) {
    // A folder in the place of the file makes the path exist yet be unreadable, which must be
    // logged, unlike a missing file.
    std::filesystem::create_directories(dataDir + "/" + ExtensionMethod::EncodeToBase64("folder"));
    EXPECT_EQ(FileSaveUtil::Load("folder", true, true), "");
    ASSERT_EQ(log->Messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log->Messages(LogLevel::Error)[0].rfind("[FileSaveUtil - Load] ", 0), 0u);
}

TEST_F(ProfileTest, FailedWriteIsLoggedAndReported) {
    // The private folder is gone: nothing can be written.
    std::filesystem::remove_all(dataDir);
    // Save does not recreate the missing folder; it returns false.
    EXPECT_FALSE(FileSaveUtil::Save("keep", "new", true, true));
    auto errors = log->Messages(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // Checks the last error only, so earlier messages from the same failure are allowed.
    EXPECT_EQ(errors.back().rfind("[FileSaveUtil - Save] ", 0), 0u);
    EXPECT_NE(errors.back().find("\n\n"), std::string::npos);
}

TEST_F(ProfileTest, RawBytesRoundTrip) {
    // Includes a zero byte and values above 127, which would be lost or changed if the data were
    // handled as text.
    const std::vector<uint8_t> bytes = {0, 1, 2, 0xFF, 0x89, 'P', 'N', 'G'};
    ASSERT_TRUE(FileSaveUtil::SaveBytes("capture", bytes, true));
    EXPECT_EQ(FileSaveUtil::LoadBytes("capture", true), bytes);
    // Bytes have only the name flag. Looking under the plain name finds nothing, and that is
    // reported as no value, distinct from an empty file.
    EXPECT_FALSE(FileSaveUtil::LoadBytes("capture", false).has_value());
}
