/*
 * Checks how a batch gathers key changes and how two batches combine. Note records a value, or a
 * delete when given a null pointer, and Merge moves a batch's changes into another and leaves the
 * source empty. TakeStorage gives a batch entries that were used before, so that the next Note
 * fills one of them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/prefs/PrefBatch.h"

namespace {

using engine::PrefBatch;
using engine::PrefValue;

PrefValue Text(const std::string& text) { return PrefValue(text); }

TEST(PrefBatch, LaterChangesOfAKeyWinAndDeletesAreKept) {
  PrefBatch batch;
  const PrefValue one = 1, longText = Text(std::string(40, 'x')), shortText = Text("y");
  batch.Note("b", &one);
  batch.Note("a", &longText);
  batch.Note("a", &shortText);
  batch.Note("c", &one);
  // The delete stays as an entry without a value. Dropping "c" instead would leave an older stored
  // "c" in place.
  batch.Note("c", nullptr);
  const PrefBatch::Changes expected{{"a", shortText}, {"b", one}, {"c", std::nullopt}};
  EXPECT_EQ(batch.changes, expected);
  batch.Clear();
  EXPECT_TRUE(batch.Empty());
}

TEST(PrefBatch, MergeKeepsOrderAndAWholeStoreBatchReplaces) {
  const PrefValue one = 1, two = 2, three = 3;
  PrefBatch earlier, later, whole;
  earlier.Note("a", &one);
  earlier.Note("b", &one);
  earlier.last = 1;
  later.Note("b", &two);
  later.Note("c", nullptr);
  later.last = 2;
  earlier.Merge(later);
  EXPECT_EQ(earlier.changes, (PrefBatch::Changes{{"a", one}, {"b", two}, {"c", std::nullopt}}));
  EXPECT_EQ(earlier.last, 2u);
  EXPECT_TRUE(later.Empty());

  whole.replaceAll = true;
  whole.Note("d", &three);
  whole.last = 3;
  // Here earlier holds a, b and c; replaceAll on the source discards them, so only "d" is left,
  // and the flag passes on.
  earlier.Merge(whole);
  EXPECT_TRUE(earlier.replaceAll);
  EXPECT_EQ(earlier.changes, (PrefBatch::Changes{{"d", three}}));
  EXPECT_EQ(earlier.last, 3u);
  EXPECT_TRUE(whole.Empty());
}

// A frame's batch is filled, handed over, emptied and handed back: its entries must be the ones
// of earlier frames, whichever batch they went through.
TEST(PrefBatch, StorageGoesRoundAndIsFilledAgain) {
  const PrefValue value = Text(std::string(40, 'v'));
  PrefBatch frame, writer;
  frame.Note("TimeOfLastActivity", &value);
  const auto* entry = &*frame.changes.begin();
  writer.Merge(frame);
  writer.Clear();
  frame.TakeStorage(writer);
  frame.Note("N1TimeRecorded", &value);
  EXPECT_EQ(&*frame.changes.begin(), entry);
  EXPECT_EQ(frame.changes.begin()->first, "N1TimeRecorded");
  EXPECT_EQ(frame.changes.begin()->second, value);
}

}  // namespace
