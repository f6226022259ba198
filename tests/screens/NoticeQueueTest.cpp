/*
 * Checks the queue that lets one notice stand at a time and opens the next when nothing else is
 * open. Show takes a panel, while Offer takes a name with one function to open the notice and one
 * to say whether it still stands. Both are called with the world rather than the queue. Closing a
 * notice has no effect on the others until the next frame, which is why a Frame() follows each
 * change.
 */
#include "screens/NoticeQueue.h"

#include "ScreensWorld.h"
#include "engine/core/Object.h"
#include "screens/Closable.h"

namespace screens_test {
namespace {

// A queue with three notices (each a hidden panel that the back key closes) and the player's
// own shop panel.
class NoticeQueueTest : public ScreensWorld {
 protected:
  NoticeQueueTest() {
    queue = &Obj("Notices").AddComponent<NoticeQueue>();
    levelUp = &Panel("LevelUp");
    welcome = &Panel("Welcome");
    chestReward = &Panel("ChestReward");
    shop = &Panel("Shop");
    world.ActivatePending();
    // Runs one frame with all panels hidden, so that the queue is live before a test shows
    // anything.
    Frame();
  }
  engine::Object& Panel(const std::string& name) {
    engine::Object& panel = Obj(name);
    panel.AddComponent<Closable>();
    panel.SetActive(false);
    return panel;
  }

  NoticeQueue* queue = nullptr;
  engine::Object* levelUp = nullptr;
  engine::Object* welcome = nullptr;
  engine::Object* chestReward = nullptr;
  engine::Object* shop = nullptr;
};

TEST_F(NoticeQueueTest, OneNoticeStandsAtATimeAndTheNextOpensWhenItCloses) {
  NoticeQueue::Show(world, welcome);
  NoticeQueue::Show(world, levelUp);
  NoticeQueue::Show(world, chestReward);
  EXPECT_TRUE(Shown(welcome)) << "the first opens at once";
  EXPECT_FALSE(Shown(levelUp));
  // The standing notice isn't counted: of three, one stands and two wait, in the order they were
  // shown.
  EXPECT_EQ(queue->waiting(), 2u);
  Frame();
  EXPECT_FALSE(Shown(levelUp)) << "still waiting while the first stands";
  welcome->GetComponent<Closable>()->Close();
  Frame();
  EXPECT_TRUE(Shown(levelUp));
  EXPECT_FALSE(Shown(chestReward));
  // The panel is hidden without Closable::Close, so the queue has to notice that it is no longer
  // shown.
  levelUp->SetActive(false);  // closed by its own button
  Frame();
  EXPECT_TRUE(Shown(chestReward));
  EXPECT_EQ(queue->waiting(), 0u);
}

TEST_F(NoticeQueueTest, NoNoticeOpensOverAPanelThePlayerOpened) {
  shop->SetActive(true);
  NoticeQueue::Show(world, levelUp);
  Frame();
  EXPECT_FALSE(Shown(levelUp));
  shop->SetActive(false);
  Frame();
  EXPECT_TRUE(Shown(levelUp));
  // A panel the player opens over a standing notice is the player's choice; the next waits for both.
  NoticeQueue::Show(world, welcome);
  shop->SetActive(true);
  // The notice is gone but the shop still stands, so Welcome has to wait for another closing.
  levelUp->SetActive(false);
  Frame();
  EXPECT_FALSE(Shown(welcome));
  shop->SetActive(false);
  Frame();
  EXPECT_TRUE(Shown(welcome));
}

TEST_F(NoticeQueueTest, ANoticeWaitingOrStandingIsNotQueuedTwice) {
  NoticeQueue::Show(world, welcome);
  NoticeQueue::Show(world, welcome);
  NoticeQueue::Show(world, levelUp);
  NoticeQueue::Show(world, levelUp);
  EXPECT_EQ(queue->standingName(), welcome->Path());
  // Four calls leave one notice standing and one waiting.
  EXPECT_EQ(queue->waiting(), 1u);
}

TEST_F(NoticeQueueTest, AFunctionNoticeStandsWhileItSaysSo) {
  bool asking = false;
  int opened = 0;
  NoticeQueue::Show(world, levelUp);
  // The lambdas share the two locals by reference, so the test ends the notice by clearing asking.
  // The counter shows that it was opened once.
  NoticeQueue::Offer(world, {"review", [&] { ++opened, asking = true; }, [&] { return asking; }});
  EXPECT_EQ(opened, 0);
  levelUp->SetActive(false);
  Frame();
  EXPECT_EQ(opened, 1);
  NoticeQueue::Show(world, welcome);
  Frame();
  EXPECT_FALSE(Shown(welcome));
  asking = false;
  Frame();
  EXPECT_TRUE(Shown(welcome));
}

TEST_F(NoticeQueueTest, WithoutAQueueANoticeOpensAtOnce) {
  // The queue pointer is dead from here on. With no queue in the world, Show opens the panel
  // directly, even over the open shop.
  world.DestroyNow(queue->object());
  shop->SetActive(true);
  NoticeQueue::Show(world, levelUp);
  EXPECT_TRUE(Shown(levelUp));
}

}  // namespace
}  // namespace screens_test
