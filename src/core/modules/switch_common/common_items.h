/*
 * Combo item lists shared by several switch generations, kept as static string_view arrays so that
 * a Field's items span can point at them. A text's position in its list is the item index a combo
 * stores and, for Wire::Index, the byte sent. comboField sets a combo's maximum to the list length
 * minus one, so inserting or reordering items changes both the range and the meaning of stored
 * values.
 */
#pragma once

#include <string_view>

namespace tx {

// Item lists that several switch generations share, in item-index order.
inline constexpr std::string_view kInitializationItems[] = {
    "Čas inicializ. - Automat.", "Čas inicializ. - 1 s", "Čas inicializ. - 2 s", "Čas inicializ. - 3 s",
    "Zobrazit aktualní napětí"};
inline constexpr std::string_view kInitFlashItems[] = {"Inicializač. blik - vypnut",
                                                       "Inicializač. blik - zapnut"};
inline constexpr std::string_view kFailSafeItems[] = {"FailSafe - vypnut", "FailSafe - zapnut",
                                                      "FailSafe - HOLD"};
inline constexpr std::string_view kConfTransItems[] = {"Konf. vysílačem - vyp.", "Konf. vysílačem - zap."};
inline constexpr std::string_view kCornerSpeedItems[] = {"\"Corner\" - pomalý", "\"Corner\" - normal",
                                                         "\"Corner\" - rychlý"};
inline constexpr std::string_view kDelayWinkersItems[] = {"Prodleva směrov. - vyp.", "Prodleva směrov. - 2s",
                                                          "Prodleva směrov. - 4s", "Prodleva směrov. - 6s"};
inline constexpr std::string_view kReverseItems[] = {"Revers - vypnut", "Revers - zapnut"};
inline constexpr std::string_view kNeutralItems[] = {"Neutrál - Automaticky", "Neutrál - malý",
                                                     "Neutrál - střední", "Neutrál - velký"};
inline constexpr std::string_view kCalStickItems[] = {"Knipl - výchozí", "Knipl - kalibrovaný"};
inline constexpr std::string_view kOneLoopItems[] = {"Free", "1x"};

// Effect names of generations 3 and 4 that both lists share.
inline constexpr std::string_view kEffectAntiCollision = "Antikolizní - letadla, heli, apd.";
inline constexpr std::string_view kEffectPosition = "Poziční - letadla, heli, apd.";

} // namespace tx
