// What the scenes can set and bind on the business types.
#include <gtest/gtest.h>

#include "business/Businesses.h"
#include "engine/data/Registry.h"
#include "game/RegisterGameTypes.h"

namespace {

// Fields and operations are looked up by their names as text, so renaming a member in C++ breaks
// nothing at compile time; this test is what notices a name that is no longer registered.
TEST(BusinessTypes, EveryBusinessTypeOffersTheFieldsAndOperationsOfN1) {
  auto& registry = engine::Registry::Get();
  RegisterGameTypes(registry);
  const char* fields[] = {"popUpBuild",
                          "harvest",
                          "harvestBlock",
                          "upgradeBlock",
                          "box",
                          "isPay",
                          "up",
                          "coins",
                          "fx",
                          "expAnim",
                          "total",
                          "energy",
                          "bgTotal",
                          "bafTotal",
                          "bafIncome",
                          "bafPrice",
                          "bafLevel",
                          "bafNextLevelCount",
                          "slider",
                          "nName",
                          "speed",
                          "defaultCount",
                          "percentageProfit",
                          "percentagePumping",
                          "defaultBuffPrice",
                          "defaultBuffIncome",
                          "buffIncomeMIN",
                          "cost",
                          "anim",
                          "animEnergy"};
  const char* operations[] = {"Harvest", "Pay", "Upgrade", "BoxOpen", "TouchOn", "TouchOff", "TimeBoost"};
  const engine::TypeInfo& n1 = registry.Require("N1");
  // N1 is part of the loop as well, so IsA has to accept a type as its own base.
  for (int number = 1; number <= 21; ++number) {
    const engine::TypeInfo& type = registry.Require("N" + std::to_string(number));
    SCOPED_TRACE(type.name);
    EXPECT_TRUE(type.IsA(n1));
    auto made = type.create();
    // IsA reads what was registered, while the cast looks at the object that was really created.
    // Both are needed: a type could be registered under N1 and still create something else.
    EXPECT_NE(dynamic_cast<N1*>(made.get()), nullptr);
    for (const char* field : fields) EXPECT_NE(type.FindField(field), nullptr) << field;
    for (const char* operation : operations) EXPECT_NE(type.FindOperation(operation), nullptr) << operation;
  }
  // The last business stands for the others here: the argument kind has to come through to a
  // derived type too.
  EXPECT_EQ(registry.Require("N21").FindOperation("TimeBoost")->arg, engine::ArgKind::Text);
  EXPECT_EQ(registry.Require("Pay").FindOperation("Minus")->arg, engine::ArgKind::Int);
  // These types are checked for presence alone, not for their fields or operations.
  for (const char* type : {"Harvest", "Resources", "CheckNumber", "Boost", "Clock"})
    EXPECT_NE(registry.Find(type), nullptr);
}

}  // namespace
