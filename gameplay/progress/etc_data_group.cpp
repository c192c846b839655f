/*
 * Moves the group's values between memory and a JSON object through one table that pairs each key
 * with a pointer to a member. Loading and saving both walk that table and let std::visit pick the
 * int, bool or 64-bit conversion, so a key is read and written as the same type. ConstructFromFile
 * makes a new group and runs LoadFromFile on it before handing it over.
 */
#include "gameplay/progress/etc_data_group.h"

#include <variant>

#include "engine/core/log.h"

namespace Script::Cache {
namespace {

using G = ETCDataGroup;
using Member = std::variant<int G::*, bool G::*, int64_t G::*>;

// Ties a key to the member it fills. A value that should persist needs a row in kFields, since
// load and save look at nothing else; a member of a fourth type also needs an alternative in
// Member and a lambda in both visits, or they don't compile.
struct Field {
    const char* key;
    Member member;
};

// Every key, in the order it is written.
const Field kFields[] = {
    {G::KEY_LAST_UNDO_DAY, &G::lastUndoDay},
    {G::KEY_SHOWN_PEN_SELECT_GUIDE, &G::shownPenSelectGuide},
    {G::KEY_ISVIBRATIONON, &G::isVibrationOn},
    {G::KEY_ISBGMON, &G::isBgmOn},
    {G::KEY_ISFXON, &G::isSfxOn},
    {G::KEY_COUNTBONUSLEVELPLAY, &G::countBonusLevelPlay},
    {G::KEY_BONUSCOOLTIMEH, &G::bonusCoolTimeHour},
    {G::KEY_BONUSCOOLTIMEM, &G::bonusCoolTimeMinute},
    {G::KEY_BONUSCOOLTIMES, &G::bonusCoolTimeSecond},
    {G::KEY_BONUSCOOLTIMEMON, &G::bonusCoolTimeMonth},
    {G::KEY_BONUSCOOLTIMEDAY, &G::bonusCoolTimeDay},
    {G::KEY_BONUSLEVEL, &G::userBonusLevel},
    {G::KEY_USEFREEBONUSLEVEL, &G::useFreeBonusLevel},
    {G::KEY_USEFREEBONUSLEVELTIME, &G::useFreeBonusLevelDay},
    {G::KEY_ATTENDACEDAY, &G::userAttendanceDay},
    {G::KEY_ISATTENDACEREWARD, &G::isFirstAppEnter},
    {G::KEY_DAILYDAY, &G::dailyDay},
    {G::KEY_DAILYDATE, &G::dailyDate},
    {G::KEY_USERTHEMEGROUP, &G::userThemeGroup},
    {G::KEY_USERTHEMECount_defualt, &G::userThemeValue_default},
    {G::KEY_USERTHEMECount_play, &G::userThemeValue_play},
    {G::KEY_USERTHEMECount_library, &G::userThemeValue_library},
    {G::KEY_USERTHEMECount_garden, &G::userThemeValue_garden},
    {G::KEY_USERTHEMECount_theme, &G::userThemeValue_theme},
    {G::KEY_USERTHEMECount_movies, &G::userThemeValue_movies},
    {G::KEY_USERTHEMEOPEN_DEFAULT, &G::openTheme_default},
    {G::KEY_USERTHEMEOPEN_PLAY, &G::openTheme_play},
    {G::KEY_USERTHEMEOPEN_LIBRARY, &G::openTheme_library},
    {G::KEY_USERTHEMEOPEN_GARDEN, &G::openTheme_garden},
    {G::KEY_USERTHEMEOPEN_THEME, &G::openTheme_theme},
    {G::KEY_USERTHEMEOPEN_MOVIES, &G::openTheme_movies},
    {G::KEY_FIRSTPLAY, &G::firstPlay},
};

// Merges several lambdas into one callable by inheriting their call operators, so overload
// resolution picks the one that fits the member pointer's type.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
// Deduces the base types from the lambdas passed in, whose closure types have no name to write
// out.
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

std::unique_ptr<ETCDataGroup> ETCDataGroup::ConstructFromFile() {
    auto group = std::make_unique<ETCDataGroup>();
    group->LoadFromFile();
    return group;
}

void ETCDataGroup::LoadFromNode(const JsonNode* node) {
    if (node) {
        // With a tree, the initializers don't survive a missing key: without "mm" firstPlay goes
        // from true to false, and without "lud" lastUndoDay goes from -1 to 0.
        for (const Field& f : kFields) {
            const JsonNode& v = (*node)[f.key];
            std::visit(
                Overload{[&](int G::*m) { this->*m = v.AsInt(); }, [&](bool G::*m) { this->*m = v.AsBool(); },
                         [&](int64_t G::*m) { this->*m = v.AsLong(); }},
                f.member);
        }
    }
    engine::Log::Info("[Load] " + std::to_string(dailyDay));
}

std::optional<JsonNode> ETCDataGroup::SaveToNode() const {
    engine::Log::Info("[Save] " + std::to_string(dailyDay));
    JsonNode n = JsonNode::MakeObject();
    for (const Field& f : kFields)
        std::visit(Overload{[&](int G::*m) { n.Add(f.key, JsonNode::Int(this->*m)); },
                            [&](bool G::*m) { n.Add(f.key, JsonNode::Bool(this->*m)); },
                            [&](int64_t G::*m) { n.Add(f.key, JsonNode::Long(this->*m)); }},
                   f.member);
    return n;
}

}  // namespace Script::Cache
