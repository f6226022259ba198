/*
 * Tests what is reported at start-up, by FirebaseInit around its dependency check and by Analytics
 * for a single object. The scripted service holds the check's continuation until Complete is
 * called, which separates what happens on activation from what follows the result.
 */
#include "services/Analytics.h"
#include "services/FirebaseInit.h"
#include "services/ServicesWorld.h"

namespace services_test {
namespace {

using Strings = std::vector<std::string>;

class StartupTest : public ServicesWorld {};

TEST_F(StartupTest, TheCheckReportsFinallyAtOnceAndBringsTheAppUpOnlyWhenAvailable) {
  for (DependencyStatus status : {DependencyStatus::UnavailableMissing, DependencyStatus::Available}) {
    analytics.events.clear();
    Obj("Startup").AddComponent<FirebaseInit>();
    Live();
    EXPECT_EQ(analytics.events, Strings{"finally"}) << "before the check completes";
    // Complete empties the list, so each pass finds just its own check here.
    ASSERT_EQ(appServices.pending.size(), 1u);
    appServices.Complete(status);
    EXPECT_EQ(analytics.events, Strings{"finally"}) << "the check itself reports nothing";
  }
  // The count runs across both passes, so 1 means that only one of the two statuses brought the
  // app up.
  EXPECT_EQ(appServices.defaultInstances, 1);
}

TEST_F(StartupTest, ACheckThatCannotStartReportsTheCatchThenFinally) {
  // Set before Live, because the check is started, and throws, on activation.
  appServices.failToStart = true;
  Obj("Startup").AddComponent<FirebaseInit>();
  Live();
  EXPECT_EQ(analytics.events, (Strings{"FirebaseInitCatch", "finally"}));
}

TEST_F(StartupTest, AnAnalyticsObjectReportsItsEventOnceInItsLife) {
  auto& object = Obj("Counted");
  object.AddComponent<Analytics>().reportEvent = "PuzzleMenuOpen";
  // Switched off before its first activation, so the object has not yet been live and must stay
  // silent.
  object.SetActive(false);
  Live();
  EXPECT_EQ(analytics.events, Strings{});
  object.SetActive(true);
  Live();
  object.SetActive(false);
  object.SetActive(true);
  Live();
  EXPECT_EQ(analytics.events, Strings{"PuzzleMenuOpen"});
}

}  // namespace
}  // namespace services_test
