/*
 * Checks the queue of letters waiting to be delivered: how it is put together on entering the map,
 * how its rows are laid out as envelopes in the save's slots, and how letters leave it. Arrive and
 * CombineLists work on plain lists, while LoadEnvelopes reconciles the waiting letters with the
 * slots already saved. A delivery starts with Pick, may step through the letter's sides with
 * NextRow, and ends with Delivered.
 */
#include "map/MapFixture.h"
#include "map/mail/MailQueue.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Arrival = MailQueue::Arrival;

TEST(MailArrival, SortsWhatWaitsOnEnteringTheMap) {
  // The first list keeps its order and the second adds what is missing, so 0002 and 0006 are not
  // repeated and 0003 comes last.
  EXPECT_THAT(MailQueue::CombineLists({"0006", "0002"}, {"0002", "0003", "0006"}), ElementsAre("0006", "0002", "0003"));
  EXPECT_EQ(MailQueue::Arrive({}, {}).kind, Arrival::EMPTY);

  const Arrival first = MailQueue::Arrive({}, {"0001", "0002"});
  EXPECT_EQ(first.kind, Arrival::FIRST_LETTER);
  EXPECT_FALSE(first.new_letters);

  const Arrival more = MailQueue::Arrive({"0002"}, {"0003"});
  EXPECT_EQ(more.kind, Arrival::MAILBOX);
  EXPECT_THAT(more.waiting, ElementsAre("0002", "0003"));
  EXPECT_TRUE(more.new_letters);
  // 0003 was waiting already, so it does not count as new.
  EXPECT_FALSE(MailQueue::Arrive({"0002", "0003"}, {"0003"}).new_letters);

  // The gods' mails push aside what was waiting: 0022 is not in the result.
  const Arrival gods = MailQueue::Arrive({"0022"}, {"0070", "0071"});
  EXPECT_EQ(gods.kind, Arrival::GODS_MAILS);
  EXPECT_THAT(gods.waiting, ElementsAre("0070", "0071"));
}

class Mailbox : public MapFixture {
 protected:
  // Sorted, because the envelopes are kept by letter and side, not by slot. A slot given out twice
  // would appear twice.
  static std::vector<int> Slots(const MailQueue& queue) {
    std::vector<int> slots;
    for (const auto& [row, slot] : queue.Envelopes()) slots.push_back(slot);
    std::ranges::sort(slots);
    return slots;
  }

  MailQueue queue;
};

TEST_F(Mailbox, OnlyWholeLettersGetEnvelopesAndNoLetterAfterOneThatDoesNotFit) {
  queue.SetWaiting({"0006", "0048", "0001", "0002"});  // 2 + 3 + 1 rows, then one too many
  queue.LoadEnvelopes();
  EXPECT_EQ(queue.Envelopes().size(), 6u);
  EXPECT_FALSE(queue.Envelopes().contains({"0002", 0}));
  EXPECT_THAT(LiveSave().GetOccupiedSlots(), testing::UnorderedElementsAre(0, 1, 2, 3, 4, 5));
}

TEST_F(Mailbox, EnvelopesLieWhereTheyWereSavedAndNewOnesTakeTheLargestDrawn) {
  LiveSave().SetEnvelopeSlot(2, "0006:R");
  queue.SetWaiting({"0006", "0001"});
  queue.LoadEnvelopes();
  EXPECT_EQ(queue.Envelopes().at({"0006", 1}), 2);
  // Two slots drawn for the two new rows: the first row takes the larger.
  EXPECT_GT(queue.Envelopes().at({"0006", 0}), queue.Envelopes().at({"0001", 0}));
  const auto before = queue.Envelopes();
  queue.LoadEnvelopes();
  EXPECT_EQ(queue.Envelopes(), before);
  // Taking an envelope also empties its slot in the save, and a second take finds nothing and
  // answers -1.
  EXPECT_EQ(queue.TakeEnvelope({"0006", 1}), 2);
  EXPECT_EQ(LiveSave().GetEnvelopeSlot(2), "");
  EXPECT_EQ(queue.TakeEnvelope({"0006", 1}), -1);
}

TEST_F(Mailbox, MalformedEnvelopesAreDroppedAndStaleOnesOnlyToMakeRoom) {
  LiveSave().SetEnvelopeSlot(0, "start");
  LiveSave().SetEnvelopeSlot(1, "0099:L");
  LiveSave().SetEnvelopeSlot(2, "0001:R");
  LiveSave().SetEnvelopeSlot(3, "0022:L");  // no longer waiting
  queue.SetWaiting({"0001"});
  queue.LoadEnvelopes();
  // Slots 0, 1 and 2 are dropped: 0001 has a single row, so it has no side R. 0022 is stale but
  // well formed, and there is room for it.
  EXPECT_EQ(log.Take("dropping envelope"), 3);
  EXPECT_THAT(queue.Envelopes(), testing::Contains(Pair(LevelSide{"0022", 0}, 3)));
  EXPECT_EQ(queue.Envelopes().size(), 2u);

  for (int slot = 0; slot < MailQueue::ENVELOPES; ++slot) {
    LiveSave().SetEnvelopeSlot(slot, LevelSide{"0048", slot % 3}.ToString());
  }
  LiveSave().SetEnvelopeSlot(4, "0022:L");
  LiveSave().SetEnvelopeSlot(5, "0039:L");
  queue.SetWaiting({"0006", "0001"});
  queue.LoadEnvelopes();
  // Three rows need a slot. The repeated envelope frees one, and two stale ones must give way for
  // the others, so all six slots are filled again.
  EXPECT_TRUE(queue.Envelopes().contains({"0006", 0}) && queue.Envelopes().contains({"0006", 1}) &&
              queue.Envelopes().contains({"0001", 0}));
  EXPECT_EQ(Slots(queue), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(log.Take("dropping envelope"), 1);  // slot 3 repeated slot 0
}

TEST_F(Mailbox, ADeliveryAnnouncesEachSideThenEnds) {
  EXPECT_FALSE(queue.Pick());
  queue.SetWaiting({"0006", "0001"});
  ASSERT_TRUE(queue.Pick());
  // A second pick is refused until the letter in hand has been delivered.
  EXPECT_FALSE(queue.Pick());
  EXPECT_EQ(queue.Picked(), "0006");
  EXPECT_EQ(queue.NextRow(2), 0);
  EXPECT_EQ(queue.NextRow(2), 1);
  EXPECT_EQ(queue.NextRow(2), std::nullopt);
  // False although 0001 still waits: in the next test the answer is true when the second gods'
  // mail is due at once.
  EXPECT_FALSE(queue.Delivered());
  EXPECT_THAT(queue.Waiting(), ElementsAre("0001"));
}

TEST_F(Mailbox, BothGodsMailsAreDeliveredOneAfterTheOther) {
  queue.SetWaiting({"0070", "0071"});
  ASSERT_TRUE(queue.Pick());
  EXPECT_TRUE(queue.Delivered());
  ASSERT_TRUE(queue.Pick());
  EXPECT_EQ(queue.Picked(), "0071");
  EXPECT_FALSE(queue.Delivered());
  EXPECT_THAT(queue.Waiting(), IsEmpty());
}

}  // namespace
