#pragma once
#include <array>
#include <string>
#include <string_view>

#include "state/Key.h"

// Every key the game stores, with the default its readers pass. No other file spells a key
// name: read and write through these, e.g. keys::level.Get(prefs), keys::energy.Set(prefs, sum),
// keys::business::built.For(nName).Get(prefs).
namespace keys {

// ---- Player, currencies and boost --------------------------------------------------------------
inline constexpr BigNumKey energy                        {"energy", "0"};
inline constexpr IntKey    rubies                        {"rubies", 0};
inline constexpr IntKey    level                         {"level", 1};
inline constexpr IntKey    exp                           {"exp", 0};
inline constexpr IntKey    nextLevelCountExp             {"nextLevelCountExp", 10};
// Rubies of a pending life or ad offer; 0: none. Lives and ads set it back to 0 all the time,
// so it cannot also tell whether the start-up gift was given: see startupGiftGranted.
inline constexpr IntKey    freeRubies                    {"freeRubies", 0};
// The start-up gift's own flag, 1 once granted. The gift is due when this flag is absent and
// neither "freeRubies" nor "rubies" has ever been stored (a save that stored either has had it).
inline constexpr IntKey    startupGiftGranted            {"startupGiftGranted", 0};
inline constexpr BigNumKey freeEnergy                    {"freeEnergy", "0"};
inline constexpr IntKey    boost                         {"boost", 1};
inline constexpr TimeKey   timeBoost                     {"TimeBoost"};           // default: now
inline constexpr TimeKey   timeOfLastActivity            {"TimeOfLastActivity"};  // default: now

// ---- Modernization and missions ----------------------------------------------------------------
inline constexpr IntKey    modernizationLevel            {"ModernizationLevel", 1};
inline constexpr IntKey    modernizationNextLevelCount   {"ModernizationNextLevelCount", 3};
inline constexpr IntKey    modernizationLevelCoefficient {"ModernizationLevelCoefficient", 1};
// The modernization step reads it with a default of 3 (Get(prefs, 3)); everyone else with 0.
inline constexpr IntKey    countCompletedQuests          {"countCompletedQuests", 0};
inline constexpr int       questChains = 5;
// "QuestsCompletedN1" to "QuestsCompletedN5", default 0: position in mission chain 1 to 5.
IntKey::Owned QuestsCompleted(int chain);

// ---- Counters watched by missions --------------------------------------------------------------
inline constexpr IntKey    viewedAds                     {"viewedAds", 0};
inline constexpr IntKey    energyCollectionTimes         {"energyCollectionTimes", 0};
inline constexpr IntKey    pumpingObjectsCount           {"pumpingObjectsCount", 0};

// ---- Chests ------------------------------------------------------------------------------------
inline constexpr int       chestKinds = 3;
// "chest1" to "chest3", default 0: unopened chests of that kind.
IntKey::Owned Chest(int kind);

// ---- Tutorial, staff screen, pair board, rating ------------------------------------------------
inline constexpr IntKey    step                          {"step", 0};
inline constexpr ReaderDefault<TextKey> nNameCurrent     {"nNameCurrent"};  // default: the reader's own prefix
inline constexpr IntKey    peopleClickID                 {"peopleClickID", 0};
inline constexpr TextKey   peopleClickName               {"peopleClickName", ""};
inline constexpr IntKey    destroyID                     {"destroyID", -1};
inline constexpr IntKey    transitionToThePlayMarketWas  {"TransitionToThePlayMarketWas", 0};
// When the in-app review prompt was last asked for; absent: never.
inline constexpr TimeKey   reviewAskedAt                 {"ReviewAskedAt"};

// ---- Shop --------------------------------------------------------------------------------------
// "CreditedPurchase." + the store's transaction id, 1 once that purchase was credited: a store
// that delivers a purchase again (after a restart too) credits nothing more.
IntKey::Owned CreditedPurchase(std::string_view transactionId);
// The desktop store's purchases completed while no shop was open to credit them, kept until one
// is: a JSON array of [product id, transaction id] pairs; absent when none wait.
inline constexpr TextKey   pendingPurchases              {"PendingPurchases", ""};

// ---- Number-merge puzzle -----------------------------------------------------------------------
inline constexpr IntKey    bestScore                     {"BestScore", 0};
// Never written; the puzzle's reset deletes it along with "BestScore".
inline constexpr ReaderDefault<IntKey> score             {"Score"};

// ---- Downhill ride -----------------------------------------------------------------------------
// The fastest ride from the first press to the finish gate, in seconds; 0: not finished yet.
inline constexpr FloatKey  rideBestTime                  {"RideBestTime", 0};

// ---- Statistics (the menu's statistics screen) ------------------------------------------------
inline constexpr BigNumKey statsEnergyEarned             {"statsEnergyEarned", "0"};  // collected, all time
inline constexpr BigNumKey statsEnergyThisModernization  {"statsEnergyThisModernization", "0"};
inline constexpr IntKey    statsSecondsPlayed            {"statsSecondsPlayed", 0};
inline constexpr IntKey    statsRubiesEarned             {"statsRubiesEarned", 0};
inline constexpr IntKey    statsRubiesSpent              {"statsRubiesSpent", 0};
// The ruby balance the statistics last saw: every change from it counts as earned or spent.
inline constexpr IntKey    statsRubiesSeen               {"statsRubiesSeen", 0};

// ---- Pair board and achievements ---------------------------------------------------------------
// Boards of the pair game cleared to the last pair, all time.
inline constexpr IntKey    pairBoardsCleared             {"pairBoardsCleared", 0};
// "AchievementReached." + the achievement's name: when it was reached, in Unix seconds; absent:
// not yet. Its rubies were given in the same frame, so a stored date also means "paid".
TimeKey::Owned AchievementReached(std::string_view achievement);

// ---- Display -----------------------------------------------------------------------------------
// Any other stored notation reads as letters, any other text size as normal.
inline constexpr int       lettersNotation = 0;      // 1.5K
inline constexpr int       scientificNotation = 1;   // 1.5e3
inline constexpr int       engineeringNotation = 2;  // 12.3e3: exponents in threes
inline constexpr IntKey    numberNotation                {"numberNotation", lettersNotation};
inline constexpr int       normalTextSize = 0;
inline constexpr int       largeTextSize = 1;        // every text larger where its rect has room
inline constexpr IntKey    textSize                      {"textSize", normalTextSize};

// ---- Buying ------------------------------------------------------------------------------------
// How many levels a press on an upgrade control buys: 0 one, 1 ten, 2 a hundred, 3 as many as
// the energy pays for; anything else reads as one.
inline constexpr IntKey    buyAmount                     {"buyAmount", 0};

// ---- Language ----------------------------------------------------------------------------------
inline constexpr ReaderDefault<TextKey> language         {"_language"};        // default: the loader's defaultLang ("en")
inline constexpr ReaderDefault<IntKey>  languageIndex    {"_language_index"};  // default: -1 in the loader, 0 in the chooser

// ---- Per business: prefix + suffix, e.g. business::bafIncome.For("N3") is "N3BafIncome" --------
// "N" + number: the prefix of business `number`.
std::string BusinessPrefix(int number);

namespace business {
inline constexpr BusinessKey<IntKey>    built                  {"Built", 0};
inline constexpr BusinessKey<BigNumKey> total                  {"Total", "0"};
inline constexpr BusinessKey<TimeKey>   timeRecorded           {"TimeRecorded"};  // default: the time being brought up to date
inline constexpr BusinessKey<TextKey>   progress               {"_n", "0.001"};   // cycle progress, float text
inline constexpr BusinessKey<IntKey>    x10                    {"X10", 0};
// Default: the business's defaultCount ("2"); defaultBuffIncome inside an upgrade; "2" for a life bonus.
inline constexpr BusinessKey<ReaderDefault<BigNumKey>> bafIncome {"BafIncome"};
// Default: the business's defaultBuffPrice ("4").
inline constexpr BusinessKey<ReaderDefault<BigNumKey>> bafPrice  {"BafPrice"};
inline constexpr BusinessKey<IntKey>    bafTotal               {"BafTotal", 1};
inline constexpr BusinessKey<IntKey>    bafLevel               {"BafLevel", 1};
inline constexpr BusinessKey<IntKey>    bafTotalPrev           {"BafTotalPrev", 0};
inline constexpr BusinessKey<IntKey>    bafNextLevelCount      {"BafNextLevelCount", 10};
inline constexpr BusinessKey<IntKey>    coefficient            {"Coefficient", 1};
inline constexpr BusinessKey<IntKey>    boxIsOpen              {"BoxIsOpen", 0};
inline constexpr BusinessKey<BigNumKey> peopleLevelCoefficient {"PeopleLevelCoefficient", "1"};
inline constexpr BusinessKey<IntKey>    peopleLevel            {"peopleLevel", 1};
inline constexpr BusinessKey<IntKey>    staffCardsCount        {"staffCardsCount", 0};
inline constexpr BusinessKey<IntKey>    staffCardsCountNext    {"staffCardsCountNext", 2};

// What a modernization deletes for every business; the staff keys survive it.
inline constexpr std::array<std::string_view, 12> resetByModernization{
    built.suffix,        total.suffix,    coefficient.suffix,  bafNextLevelCount.suffix,
    boxIsOpen.suffix,    x10.suffix,      timeRecorded.suffix, bafTotalPrev.suffix,
    bafTotal.suffix,     bafLevel.suffix, bafIncome.suffix,    bafPrice.suffix,
};
}  // namespace business

}  // namespace keys
