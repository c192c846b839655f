#pragma once
// `PurchaseManager`: the room-theme purchase counters (coins and watched ads per slot) and the
// sold-out flags, kept in the save file "PurchaseData". Main thread only.
#include <string>

namespace Script {

class PurchaseManager {
  public:
    static constexpr const char* FILENAME = "PurchaseData";

    // The saved record; its JSON keys are these field names in this order.
    struct PurchaseData {
        int leftTheme_purchaseCount = 0;
        int rightTheme_purchaseCount = 0;
        int centerTheme_purchaseCount = 0;
        int leftTheme_watchToAdsCount = 0;
        int rightTheme_watchToAdsCount = 0;
        int centerTheme_watchToAdsCount = 0;
        bool isSoldOutCenter = false;
        bool isSoldOutLeft = false;
        bool isSoldOutRight = false;

        std::string ToJson() const;
        // Overlays a JSON object onto `out` (absent or mistyped keys keep their value, unknown
        // keys are ignored); false when `text` is not an object.
        static bool FromJson(const std::string& text, PurchaseData& out);

        bool operator==(const PurchaseData&) const = default;
    };

    // Loads the record once: a missing or unreadable file gives zeros, written at once (an
    // unreadable file is first kept aside).
    static void Init();
    // Writes the record when a counter changed since the last save; a failed write keeps the mark.
    static void Save();

    // Counters: set stores the value (0 when negative) and marks the record changed.
    // Every property loads the record first when none is loaded yet.
    static int LeftTheme_PurchaseCount();
    static void SetLeftTheme_PurchaseCount(int value);
    static int RightTheme_PurchaseCount();
    static void SetRightTheme_PurchaseCount(int value);
    static int CenterTheme_PurchaseCount();
    static void SetCenterTheme_PurchaseCount(int value);
    static int LeftTheme_watchToAdsCount();
    static void SetLeftTheme_watchToAdsCount(int value);
    static int RightTheme_watchToAdsCount();
    static void SetRightTheme_watchToAdsCount(int value);
    static int CenterTheme_watchToAdsCount();
    static void SetCenterTheme_watchToAdsCount(int value);

    // Flags: set only stores the value; it does not mark the record changed.
    static bool IsSoldOutCenter();
    static void SetIsSoldOutCenter(bool value);
    static bool IsSoldOutLeft();
    static void SetIsSoldOutLeft(bool value);
    static bool IsSoldOutRight();
    static void SetIsSoldOutRight(bool value);

    /* TESTS */
    static const PurchaseData* Data();
    static void Reset();
};

}  // namespace Script
