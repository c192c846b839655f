/*
 * Turns the raw columns of a skin row into enumerations and resource paths. The member arrays
 * drive both directions of use: they are exposed through `EnumMembersOf` for generic code and
 * searched when a row's price, shop or tap is read. Nothing is cached, so a changed field or
 * remote root shows in the next call.
 */
#include "framework/statics/skin.h"

#include <array>
#include <vector>

#include "framework/statics/remote_config.h"
#include "framework/statics/remote_config_extension.h"

namespace Orbisk::Statics {

namespace {
// Unknown is -1 here, because 0 is a real price type; in the two enumerations below Unknown is 0.
constexpr std::array<Util::EnumMember<ESkinPriceType>, 4> kPriceTypes{{
    {"Unknown", ESkinPriceType::Unknown},
    {"GameMoney", ESkinPriceType::GameMoney},
    {"WatchingAd", ESkinPriceType::WatchingAd},
    {"ShadowReward", ESkinPriceType::ShadowReward},
}};
constexpr std::array<Util::EnumMember<EShopType>, 4> kShopTypes{{
    {"Unknown", EShopType::Unknown},
    {"PEN", EShopType::PEN},
    {"FRAME", EShopType::FRAME},
    {"THEME", EShopType::THEME},
}};
constexpr std::array<Util::EnumMember<ETapType>, 4> kTapTypes{{
    {"Unknown", ETapType::Unknown},
    {"SKIN", ETapType::SKIN},
    {"ACC", ETapType::ACC},
    {"FRAME", ETapType::FRAME},
}};

// The fallback is the member with value 0. That is Unknown for the shop and tap types, but it
// would be GameMoney for `ESkinPriceType`, so that type needs its own lookup.
template <class E>
E ParseEnum(const std::string& text) {
    std::vector<std::pair<std::string_view, int64_t>> names;
    for (const auto& m : Util::MembersOf<E>()) names.emplace_back(m.name, static_cast<int64_t>(m.value));
    int64_t bits = 0;
    if (!text.empty() && Util::FieldText::TryParseEnumBits(text, names, bits)) return static_cast<E>(bits);
    return static_cast<E>(0);
}

// Uses the raw column texts, not the parsed enumerations: root "r", shop "PEN", tap "SKIN" and
// leaf "a" give "r/PEN/SKIN/a".
std::string JoinPath(const std::string& root, const Skin& s, const std::string& leaf) {
    return root + "/" + s.shop + "/" + s.tap + "/" + leaf;
}
}  // namespace

// The unnamed argument only selects the overload. The span views a constant array that lives as
// long as the program.
std::span<const Util::EnumMember<ESkinPriceType>> EnumMembersOf(ESkinPriceType) {
    return kPriceTypes;
}
std::span<const Util::EnumMember<EShopType>> EnumMembersOf(EShopType) {
    return kShopTypes;
}
std::span<const Util::EnumMember<ETapType>> EnumMembersOf(ETapType) {
    return kTapTypes;
}

// A stored 1 gives WatchingAd, while 7 matches no member and gives Unknown.
ESkinPriceType Skin::SkinPriceType() const {
    for (const auto& m : kPriceTypes)
        if (static_cast<int>(m.value) == price_type) return m.value;
    return ESkinPriceType::Unknown;
}

EShopType Skin::ShopType() const {
    return ParseEnum<EShopType>(shop);
}

ETapType Skin::TapType() const {
    return ParseEnum<ETapType>(tap);
}

std::string Skin::ThumbnailPath() const {
    return JoinPath(RemoteConfigExtension::GetRemoteConfigValue(RemoteConfig::RESOURCE_PATH_SKIN_THUMBNAIL),
                    *this, thumbnail);
}

std::string Skin::ResourcePath() const {
    return JoinPath(RemoteConfigExtension::GetRemoteConfigValue(RemoteConfig::RESOURCE_PATH_SKIN_RESOURCE),
                    *this, resource);
}

const Util::FieldTable<Skin>& Skin::Fields() {
    static const Util::FieldTable<Skin> table = [] {
        Util::FieldTable<Skin> t;
        t.Inherit(Data::Fields())
            .Add("cost", &Skin::cost)
            .Add("order", &Skin::order)
            .Add("price_type", &Skin::price_type)
            .Add("resource", &Skin::resource)
            .Add("shadow_order", &Skin::shadow_order)
            .Add("shop", &Skin::shop)
            .Add("tap", &Skin::tap)
            .Add("thumbnail", &Skin::thumbnail);
        return t;
    }();
    return table;
}

}  // namespace Orbisk::Statics
