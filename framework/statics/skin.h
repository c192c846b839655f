#pragma once
// `Skin`: a row of the skin table (pen skins, pen accessories and photo frames), with the
// enumerations its text fields parse into and the resource paths of its icon and resource.
#include <span>
#include <string>

#include "foundation/util/enum_members.h"
#include "framework/statics/data.h"

namespace Orbisk::Statics {

enum class ESkinPriceType { Unknown = -1, GameMoney = 0, WatchingAd = 1, ShadowReward = 2 };
enum class EShopType { Unknown = 0, PEN = 1, FRAME = 2, THEME = 3 };
enum class ETapType { Unknown = 0, SKIN = 1, ACC = 2, FRAME = 3 };

std::span<const Util::EnumMember<ESkinPriceType>> EnumMembersOf(ESkinPriceType);
std::span<const Util::EnumMember<EShopType>> EnumMembersOf(EShopType);
std::span<const Util::EnumMember<ETapType>> EnumMembersOf(ETapType);

class Skin : public Data {
  public:
    int cost = 0;
    int order = 0;
    int price_type = 0;
    std::string resource;
    int shadow_order = 0;
    std::string shop;
    std::string tap;
    std::string thumbnail;

    // `price_type` when it is a defined value, else Unknown.
    ESkinPriceType SkinPriceType() const;
    // `shop` / `tap` as a member name (exact case) or a number; Unknown when neither.
    EShopType ShopType() const;
    ETapType TapType() const;
    // Resource paths: the remote value "RESOURCE_PATH_SKIN_THUMBNAIL" (or "..._RESOURCE") + "/" +
    // shop + "/" + tap + "/" + thumbnail (or resource). Loading refuses paths that leave the content.
    std::string ThumbnailPath() const;
    std::string ResourcePath() const;

    static const Util::FieldTable<Skin>& Fields();
};

}  // namespace Orbisk::Statics
