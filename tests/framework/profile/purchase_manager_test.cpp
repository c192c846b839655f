// The purchase counters' file: written once with zeros, changed only by counter setters.
#include <gtest/gtest.h>

#include "framework/profile/extension_method.h"
#include "profile_fixture.h"

using Orbisk::Core::ExtensionMethod;
using Script::PurchaseManager;

namespace {
// Stored name of the counters' file, used unchanged in the private folder. The contents are
// encoded separately, so the tests read them through Json().
const std::string kFile = "UAB1AHIAYwBoAGEAcwBlAEQAYQB0AGEA";
// Key order matters here, because the tests compare the file's whole text with this string.
const std::string kZeros =
    R"({"leftTheme_purchaseCount":0,"rightTheme_purchaseCount":0,"centerTheme_purchaseCount":0,)"
    R"("leftTheme_watchToAdsCount":0,"rightTheme_watchToAdsCount":0,"centerTheme_watchToAdsCount":0,)"
    R"("isSoldOutCenter":false,"isSoldOutLeft":false,"isSoldOutRight":false})";

class PurchaseTest : public ProfileTest {
  protected:
    std::string Json() const { return ExtensionMethod::DecodeFromBase64(ReadRaw(kFile)); }
};
}  // namespace

TEST_F(PurchaseTest, FirstStartWritesZerosAndSaveThenWritesNothing) {
    PurchaseManager::Init();
    EXPECT_EQ(Json(), kZeros);
    // With the file gone, any later write shows up as a new file.
    std::filesystem::remove(dataDir + "/" + kFile);
    PurchaseManager::Save();
    EXPECT_FALSE(Has(kFile));
    PurchaseManager::Init();  // loaded already: nothing
    EXPECT_FALSE(Has(kFile));
}

TEST_F(PurchaseTest, FlagsAloneAreNotSavedCountersAre) {
    PurchaseManager::Init();
    // A sold-out flag changes memory but does not mark the record for saving, so the file still
    // holds the zeros after Save().
    PurchaseManager::SetIsSoldOutLeft(true);
    PurchaseManager::Save();
    EXPECT_EQ(Json(), kZeros);

    // Counts clamp at zero: -3 is stored as 0.
    PurchaseManager::SetCenterTheme_watchToAdsCount(-3);
    EXPECT_EQ(PurchaseManager::CenterTheme_watchToAdsCount(), 0);
    // A counter setter makes the next Save() write, and the write takes the whole record, so the
    // flag set earlier goes out with it.
    PurchaseManager::SetRightTheme_PurchaseCount(2);
    PurchaseManager::Save();
    EXPECT_NE(Json().find(R"("rightTheme_purchaseCount":2)"), std::string::npos);
    EXPECT_NE(Json().find(R"("isSoldOutLeft":true)"), std::string::npos);

    // Init does nothing while the data is loaded, so Reset must come first for these values to
    // come from the file.
    PurchaseManager::Reset();
    PurchaseManager::Init();
    EXPECT_EQ(PurchaseManager::RightTheme_PurchaseCount(), 2);
    EXPECT_TRUE(PurchaseManager::IsSoldOutLeft());
}

TEST_F(PurchaseTest, StoredValuesLoadAndUnknownKeysAreIgnored) {
    // A partial record: fields missing from it stay 0 or false.
    WriteRaw(kFile,
             ExtensionMethod::EncodeToBase64(R"({"leftTheme_purchaseCount":4,"isSoldOutRight":true,"x":1})"));
    PurchaseManager::Init();
    EXPECT_EQ(PurchaseManager::LeftTheme_PurchaseCount(), 4);
    EXPECT_EQ(PurchaseManager::RightTheme_watchToAdsCount(), 0);
    EXPECT_TRUE(PurchaseManager::IsSoldOutRight());
    EXPECT_FALSE(PurchaseManager::IsSoldOutCenter());
}

TEST_F(PurchaseTest, UnreadableFileIsKeptAsideAndZerosWritten) {
    // The encoding is valid but the text inside is not JSON, so the failure comes from parsing.
    WriteRaw(kFile, ExtensionMethod::EncodeToBase64("garbage"));
    PurchaseManager::Init();
    EXPECT_EQ(Json(), kZeros);
    EXPECT_EQ(ExtensionMethod::DecodeFromBase64(ReadRaw(kFile + ".corrupt")), "garbage");
}

TEST_F(PurchaseTest, EveryFieldOfTheRecordIsWrittenAndReadBack) {
    // The counts 1 to 6 all differ, so two swapped counters break the equality.
    PurchaseManager::PurchaseData d;
    d.leftTheme_purchaseCount = 1;
    d.rightTheme_purchaseCount = 2;
    d.centerTheme_purchaseCount = 3;
    d.leftTheme_watchToAdsCount = 4;
    d.rightTheme_watchToAdsCount = 5;
    d.centerTheme_watchToAdsCount = 6;
    d.isSoldOutCenter = true;
    d.isSoldOutLeft = true;
    d.isSoldOutRight = true;
    PurchaseManager::PurchaseData back;
    ASSERT_TRUE(PurchaseManager::PurchaseData::FromJson(d.ToJson(), back));
    EXPECT_EQ(back, d);
}
