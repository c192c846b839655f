/*
 * Exercises the save groups held by AppCache: loading without files, the exact bytes written, and
 * the handling of incomplete, damaged and unwritable files. AppCache::LoadFromFile fills the
 * shared cache from the data folder, a test changes a group through the pointer the cache returns,
 * and SaveToFile writes that group to its own file. Loading again then shows what survived the
 * round trip, so the tests fetch the group from the cache anew after a reload. Where a test needs
 * input the game would not write, it builds a JsonNode tree or raw bytes and places the encoded
 * text in the file before loading.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/binary_json.h"
#include "progress_fixture.h"

namespace {
using namespace Script::Cache;
using progress_testing::ProgressTest;

class SaveGroups : public ProgressTest {};

TEST_F(SaveGroups, NoFilesGiveNewStoreDefaultsAndWriteNothing) {
    // The groups do not exist until the first load, so a caller that runs before LoadFromFile gets
    // null here.
    EXPECT_EQ(AppCache::Instance().LevelInfo(), nullptr);
    AppCache::LoadFromFile();
    AppCache& cache = AppCache::Instance();
    ASSERT_NE(cache.LevelInfo(), nullptr);
    ASSERT_NE(cache.InventoryInfo(), nullptr);
    ASSERT_NE(cache.ETCInfo(), nullptr);
    EXPECT_EQ(cache.LevelInfo()->GetClearCount(), 0);
    EXPECT_TRUE(cache.InventoryInfo()->unlockedPenList.empty());
    // With no file, -1 marks an unset id or day. A file that exists but lacks the key gives 0
    // instead, so the two cases must stay distinct.
    EXPECT_EQ(cache.InventoryInfo()->equippedFrameId, -1);
    EXPECT_EQ(cache.ETCInfo()->lastUndoDay, -1);
    EXPECT_TRUE(cache.ETCInfo()->isFirstAppEnter);
    EXPECT_TRUE(cache.ETCInfo()->openTheme_default);
    EXPECT_TRUE(cache.ETCInfo()->firstPlay);
    // Loading defaults must not create files; a group reaches disk through its own SaveToFile.
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(SaveGroups, FilesLiveUnderTheirEncodedNames) {
    AppCache::LoadFromFile();
    AppCache& cache = AppCache::Instance();
    EXPECT_TRUE(cache.LevelInfo()->SaveToFile());
    EXPECT_TRUE(cache.InventoryInfo()->SaveToFile());
    EXPECT_TRUE(cache.ETCInfo()->SaveToFile());
    EXPECT_EQ(FilesInFolder(),
              (std::vector<std::string>{
                  "QwBsAGUAYQByAEwAZQB2AGUAbABEAGEAdABhAEcAcgBvAHUAcAA=", "RQBUAEMARABhAHQAYQBHAHIAbwB1AHAA",
                  "VQBuAGwAbwBjAGsASQB0AGUAbQBEAGEAdABhAEcAcgBvAHUAcAA="}));
    // One line of Base64, no newline.
    auto text = engine::Files::ReadAll(GroupPath("ClearLevelDataGroup"));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "AQAAAAA=");
}

TEST_F(SaveGroups, ClearRecordBytesAndStarTags) {
    AppCache::LoadFromFile();
    ClearLevelDataGroup* group = AppCache::Instance().LevelInfo();
    ClearLevelData rec;
    rec.Chapter = 1;
    rec.Level = 2;
    rec.LevelKey = 1002;
    rec.StarCount = 2.5;
    ASSERT_TRUE(group->Add(&rec));
    ASSERT_TRUE(group->SaveToFile());
    // Layout: tag 01 and a little-endian count of 1 for the array, then tag 02 and a count of 4
    // for the object. Names carry a length byte, as in 02 6C 6B for "lk". Tag 04 precedes a 32-bit
    // integer, so EA 03 00 00 is 1002, and tag 07 a 32-bit float, so 00 00 20 40 is 2.5.
    EXPECT_EQ(GroupBytesHex("ClearLevelDataGroup"),
              "01 01 00 00 00 02 04 00 00 00 01 63 04 01 00 00 00 01 6C 04 02 00 00 00 "
              "02 6C 6B 04 EA 03 00 00 01 73 07 00 00 20 40");
    AppCache::LoadFromFile();
    EXPECT_DOUBLE_EQ(AppCache::Instance().LevelInfo()->Get(1002)->StarCount, 2.5);

    // A whole star count changes the tag as well as the value: 3 is written as integer tag 04,
    // while 2.5 needed float tag 07. The reader has to accept both for the same key.
    rec.StarCount = 3;
    AppCache::Instance().LevelInfo()->Add(&rec);
    AppCache::Instance().LevelInfo()->SaveToFile();
    EXPECT_NE(GroupBytesHex("ClearLevelDataGroup").find("01 73 04 03 00 00 00"), std::string::npos);
    AppCache::LoadFromFile();
    EXPECT_DOUBLE_EQ(AppCache::Instance().LevelInfo()->Get(1002)->StarCount, 3.0);
}

TEST_F(SaveGroups, ClearRecordsLoadInOrderDroppingKeylessAndKeepingLaterDuplicates) {
    JsonNode arr = JsonNode::MakeArray();
    auto rec = [](int lk, double s) {
        JsonNode n = JsonNode::MakeObject();
        n.Add("c", JsonNode::Int(1));
        n.Add("l", JsonNode::Int(1));
        // Key 0 stands for leaving "lk" out of the record, which lets one helper build both kinds.
        if (lk != 0) n.Add("lk", JsonNode::Int(lk));
        n.Add("s", JsonNode::Double(s));
        return n;
    };
    arr.Add(rec(7, 1));
    arr.Add(rec(-1, 3));
    arr.Add(rec(9, 2));
    arr.Add(rec(7, 2.5));
    arr.Add(rec(0, 1));  // "lk" missing reads 0: a record of key 0
    WriteGroupFile("ClearLevelDataGroup", BinaryJson::EncodeBase64(BinaryJson::Write(arr)));
    AppCache::LoadFromFile();
    ClearLevelDataGroup* group = AppCache::Instance().LevelInfo();
    // The second record of key 7 replaces the data of the first but keeps its place, so 7 stays
    // ahead of 9 and its stars go from 1 to 2.5. The record of key -1 is dropped, whereas key 0 is
    // a valid key.
    EXPECT_EQ(group->LevelKeys(), (std::vector<int>{7, 9, 0}));
    EXPECT_DOUBLE_EQ(group->Get(7)->StarCount, 2.5);
    EXPECT_EQ(group->Get(-1), nullptr);
}

TEST_F(SaveGroups, TickCountsBeyondInt32AreTextAndZeroIsInt) {
    AppCache::LoadFromFile();
    ETCDataGroup* etc = AppCache::Instance().ETCInfo();
    const int64_t ticks = engine::DateTime::FromCivil(2026, 12, 26, 4, 30).ticks;
    etc->dailyDate = ticks;
    etc->SaveToFile();
    std::string digits = std::to_string(ticks);
    // Text is tag 03, one length byte and then the characters, so the expected bytes are built
    // from the decimal digits of the tick count. The search below puts the key "ppp" in front,
    // which ties the match to dailyDate.
    std::string expected =
        "03 " + progress_testing::Hex(std::string(1, static_cast<char>(digits.size())) + digits);
    EXPECT_NE(GroupBytesHex("ETCDataGroup").find("03 70 70 70 " + expected), std::string::npos);
    AppCache::LoadFromFile();
    EXPECT_EQ(AppCache::Instance().ETCInfo()->dailyDate, ticks);

    // The tag follows the value and not the field: the same key goes back to integer tag 04 once
    // the number fits in 32 bits.
    AppCache::Instance().ETCInfo()->dailyDate = 0;
    AppCache::Instance().ETCInfo()->SaveToFile();
    EXPECT_NE(GroupBytesHex("ETCDataGroup").find("03 70 70 70 04 00 00 00 00"), std::string::npos);
}

TEST_F(SaveGroups, EtcFileWritesAllKeysInOrder) {
    AppCache::LoadFromFile();
    AppCache::Instance().ETCInfo()->SaveToFile();
    JsonNode tree =
        BinaryJson::Read(BinaryJson::DecodeBase64(*engine::Files::ReadAll(GroupPath("ETCDataGroup"))));
    // The order of the keys is part of the file format checked here, so a new field or a reordered
    // write shows up as a failure even if the values still load.
    EXPECT_EQ(tree.Keys(), (std::vector<std::string>{
                               "lud", "spsg", "aaa", "bbb", "ccc", "ddd", "eee", "fff", "ggg", "hhh", "iii",
                               "jjj", "kkk",  "lll", "mmm", "nnn", "ooo", "ppp", "qqq", "aa",  "bb",  "cc",
                               "dd",  "ee",   "ff",  "gg",  "hh",  "ii",  "jj",  "kk",  "ll",  "mm"}));
    EXPECT_EQ(tree["lud"].Value(), "-1");
    EXPECT_EQ(tree["nnn"].Value(), "true");
    EXPECT_TRUE(log->Contains("[Save] 0"));
}

TEST_F(SaveGroups, MissingKeysOfAPresentFileReadAsZero) {
    // The file is present but holds a single key, so the other fields read as 0 or false instead
    // of taking the new-store defaults: lastUndoDay becomes 0, not -1, and isFirstAppEnter becomes
    // false, not true.
    JsonNode etc = JsonNode::MakeObject();
    etc.Add("ooo", JsonNode::Int(5));
    WriteGroupFile("ETCDataGroup", BinaryJson::EncodeBase64(BinaryJson::Write(etc)));
    JsonNode inv = JsonNode::MakeObject();
    inv.Add("upl", JsonNode::MakeArray());
    WriteGroupFile("UnlockItemDataGroup", BinaryJson::EncodeBase64(BinaryJson::Write(inv)));
    AppCache::LoadFromFile();
    ETCDataGroup* g = AppCache::Instance().ETCInfo();
    EXPECT_EQ(g->dailyDay, 5);
    EXPECT_EQ(g->lastUndoDay, 0);
    EXPECT_FALSE(g->isFirstAppEnter);
    EXPECT_FALSE(g->openTheme_default);
    EXPECT_FALSE(g->firstPlay);
    EXPECT_TRUE(log->Contains("[Load] 5"));
    EXPECT_EQ(AppCache::Instance().InventoryInfo()->equippedFrameId, 0);
}

TEST_F(SaveGroups, DamagedFilesLoadAsDefaultsAreKeptAsideAndOverwritten) {
    // The byte strings pass their length explicitly because they may contain zero bytes, at which
    // a plain C string would end. The truncated case announces five array elements but stops after
    // one tag, and the huge count claims 2147483647 members with no data behind it.
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"not base64", "%%% not base64 %%%", "Base-64"},
        {"first tag 9", BinaryJson::EncodeBase64(std::string("\x09\x01\x02", 3)), "Unknown tag: 9"},
        {"truncated", BinaryJson::EncodeBase64(std::string("\x01\x05\x00\x00\x00\x04", 6)), "end of data"},
        {"huge count", BinaryJson::EncodeBase64(std::string("\x02\xFF\xFF\xFF\x7F", 5)), "Count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the folder removes the saved file and the ".corrupt" copy of the previous case,
        // so neither can satisfy the checks of the next one.
        for (const auto& f : FilesInFolder()) std::filesystem::remove(engine::Files::Join(dataDir, f));
        log->Clear();
        WriteGroupFile("ETCDataGroup", c.text);
        AppCache::LoadFromFile();
        ETCDataGroup* g = AppCache::Instance().ETCInfo();
        EXPECT_EQ(g->lastUndoDay, -1);
        EXPECT_TRUE(g->isFirstAppEnter);
        bool logged = false;
        for (const auto& line : log->Lines())
            if (line.level == engine::LogLevel::Exception &&
                line.message.find(c.message) != std::string::npos)
                logged = true;
        EXPECT_TRUE(logged);
        // The damaged file is kept aside, and the next save writes a sound one.
        auto aside = engine::Files::ReadAll(GroupPath("ETCDataGroup") + ".corrupt");
        ASSERT_TRUE(aside);
        EXPECT_EQ(*aside, c.text);
        ASSERT_TRUE(g->SaveToFile());
        AppCache::LoadFromFile();
        EXPECT_TRUE(AppCache::Instance().ETCInfo()->isFirstAppEnter);
        // Fourteen characters cover the first five bytes: object tag 02 and a count of 0x20, which
        // is the 32 keys of a complete group.
        EXPECT_EQ(GroupBytesHex("ETCDataGroup").substr(0, 14), "02 20 00 00 00");
    }
}

TEST_F(SaveGroups, FailedWriteIsReportedAndKeepsMemory) {
    AppCache::LoadFromFile();
    // Blocking comes after the load, so it affects the save alone. The record added in memory must
    // still be there after SaveToFile returns false, which leaves the caller free to try again.
    BlockGroupFile("ClearLevelDataGroup");
    ClearLevelData rec;
    rec.LevelKey = 5;
    ClearLevelDataGroup* group = AppCache::Instance().LevelInfo();
    group->Add(&rec);
    EXPECT_FALSE(group->SaveToFile());
    EXPECT_NE(group->Get(5), nullptr);
}

}  // namespace
