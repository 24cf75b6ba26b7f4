#include "velmo/coin_places.h"

namespace Velmo {

namespace {

// clang-format off
constexpr std::array<TilePoint, coinsPerLevel> meadowCoins = {{
    {0, 400},   {100, 500}, {150, 500}, {600, 500}, {650, 500}, {25, 430},
    {125, 530}, {175, 530}, {275, 430}, {325, 430}, {330, 340}, {380, 340},
    {430, 340}, {480, 340}, {580, 500}, {700, 430}, {650, 430}, {640, 550},
}};

// The last two levels lift the right-hand coins onto the platforms.
constexpr std::array<TilePoint, coinsPerLevel> highCoins = {{
    {0, 400},   {100, 500}, {150, 500}, {600, 340}, {650, 340}, {25, 430},
    {125, 530}, {175, 530}, {275, 430}, {325, 430}, {330, 340}, {380, 340},
    {430, 340}, {480, 340}, {580, 430}, {700, 330}, {650, 430}, {610, 430},
}};
// clang-format on

}  // namespace

const std::array<std::array<TilePoint, coinsPerLevel>, layoutCount> coinPlaces = {
    {meadowCoins, meadowCoins, meadowCoins, meadowCoins, meadowCoins, meadowCoins, highCoins,
     highCoins}};

}  // namespace Velmo
