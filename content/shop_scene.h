#pragma once
// The shop scene "SkinShop" (pen skins, accessories and frames): the shop's canvas with its tabs,
// pages of cells, coin display and buttons, the turning preview pen drawn by its own camera, and
// the frame preview. Its pictures are made by gen_shop_ui.
namespace content {

void RegisterShopScene();

}  // namespace content
