#pragma once
#include <array>
#include <string_view>

// What each product of the shop grants. The store's catalogue (titles, prices) is a deployment
// setting; the ids and their rubies are the game's. A dearer pack gives at least as many rubies
// for each dollar as a cheaper one (the shipped catalogue is checked against this).
struct ShopProduct {
  std::string_view id;
  int rubies;
};

inline constexpr std::array<ShopProduct, 6> kShopProducts{{
    {"n1", 95},
    {"n2", 360},
    {"n3", 1500},
    {"n4", 5000},
    {"n5", 99999},
    {"n6", 250000},
}};
