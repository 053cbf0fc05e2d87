/*
 * Checks the save formats from the bytes up: compact numbers and texts, exact listings of small
 * records, whole games written and read back, XML input, malformed input and the cipher. Expected
 * streams are spelled out through Hex, and XML inputs are wrapped by helpers that supply the
 * surrounding records, so each case shows just the part under test. Input that cannot be accepted
 * must end in a FormatError, and the tests compare part of its message to make sure that the
 * intended check refused it.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <random>

#include "save/SampleGame.h"
#include "save/files/SaveCipher.h"
#include "save/format/ObjectReader.h"
#include "save/format/ObjectWriter.h"
#include "save/format/RecordSchemas.h"
#include "save/format/SaveCodec.h"

namespace save_format {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Starts with the comma so that it can follow a class name directly. It has to be joined on inside
// the quotes of a listing, because the length in front counts it too.
const std::string MODULE = ", SecondDraft, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Reads "01 FF 'text'": pairs of digits, and quoted texts that get their length in front.
Bytes Hex(std::string_view listing) {
  ByteWriter out;
  for (size_t i = 0; i < listing.size(); ++i) {
    // Text writes the length itself, so a listing never spells it out and stays right when a name
    // changes.
    if (listing[i] == '\'') {
      const size_t end = listing.find('\'', i + 1);
      out.Text(listing.substr(i + 1, end - i - 1));
      i = end;
    } else if (listing[i] != ' ') {
      // The i++ here and the loop's own step together pass over both digits. Spaces are skipped
      // between pairs, so "0101" and "01 01" mean the same two bytes.
      out.Byte(static_cast<uint8_t>(std::stoi(std::string(listing.substr(i++, 2)), nullptr, 16)));
    }
  }
  return out.Take();
}

// The search returns an empty range both when nothing matches and when the part itself is empty,
// so an empty part counts as not held.
bool Holds(const Bytes& stream, const Bytes& part) { return !std::ranges::search(stream, part).empty(); }

template <class Root>
Root Read(const Bytes& stream) {
  return ObjectReader::Read<Root>(stream, SAVE_CLASSES);
}

// The empty extras record has to be there, since a game that lacks one of its parts is refused
// before the gameplay record matters.
std::string XmlGame(std::string_view gameplay) {
  return fmt::format(R"(<record name="Root" type="GameData"><record name="gameplay_save_">{}</record>
                        <record name="extras_save_"/></record>)",
                     gameplay);
}

std::string XmlLevel(std::string_view level) {
  return XmlGame(fmt::format(R"(<dictionary name="level_saves_"><text>0001</text>
                                <record><text name="level_id_">0001</text>{}</record></dictionary>)",
                             level));
}

std::string XmlHistory(std::string_view history) {
  return XmlLevel(fmt::format(R"(<record name="history_">{}</record>)", history));
}

TEST(SaveStream, NumbersAndTextsTakeTheirShortestForm) {
  // A length byte comes first and then the number, low byte first. One byte is read as unsigned
  // and two as signed: 255 fits in one, -1 needs two, and 32768 is past the signed 16-bit range
  // and takes four. Zero is the length byte alone.
  const std::pair<int32_t, const char*> cases[] = {{0, "00"},
                                                   {255, "01 FF"},
                                                   {256, "02 00 01"},
                                                   {-1, "02 FF FF"},
                                                   {32767, "02 FF 7F"},
                                                   {32768, "04 00 80 00 00"},
                                                   {-32769, "04 FF 7F FF FF"}};
  for (const auto& [value, listing] : cases) {
    ByteWriter out;
    out.Compact(value);
    EXPECT_EQ(ByteReader(out.View()).Compact(), value);
    EXPECT_EQ(out.Take(), Hex(listing)) << value;
  }
  // The reader also accepts a first byte that the writer did not produce above, and then takes
  // four bytes: 2A is 42.
  EXPECT_EQ(ByteReader(Hex("09 2A 00 00 00")).Compact(), 42);

  ByteWriter out;
  out.Text(std::string(300, 'x'));
  // The length is stored seven bits to a byte, low bits first, with the top bit set while more
  // follow: 300 is 2 * 128 + 44, which gives 0x80 + 44 = 0xAC and then 0x02.
  EXPECT_THAT(std::vector(out.View().begin(), out.View().begin() + 3), ElementsAre(0xAC, 0x02, 'x'));
  EXPECT_EQ(ByteReader(out.View()).Text().size(), 300u);
}

TEST(SaveStream, ARecordIsExactToTheByte) {
  EXPECT_EQ(ObjectWriter::Write(RankSave{1}), Hex("01 02 01 'Root' 01 'state_'  01 02 01 'RankSave" + MODULE +
                                                  "' 00  02 00 00 01 01  06 01 01 01 01 01 01 00 00 00"));
}

TEST(SaveStream, ListsAbsencesAndASharedArrangementAreExactToTheByte) {
  HistorySave history;
  // The list and last_try_ now hold the same object. It must be written in full once and referred
  // to the second time, or reading would give two separate arrangements.
  history.seq_list_ = {history.last_try_};
  const Bytes expected =
      Hex("01 0C 01 'Root' 01 'seq_list_' 01 'Capacity' 00 01 'se_sequence_' 01 'rank_id_' 01 'rep_' 01 'rowcount_'"
          "      01 'invalid_' 01 'last_try_' 01 'last_index_' 01 'level_id_'"
          "01 03 01 'HistorySave" +
          MODULE + "' 00 01 'SequenceSave" + MODULE +
          "'"
          "02 00 00 01 04"
          "  01 0101 0101  0102  0101 06 0102 0101 01 01000000  0101"  // the list, its capacity, one item
          "    08 0103 0101 0103  0105"                                // the third value met, with five properties
          "      05 0104 0101  05 0105 0101  05 0106 0101  06 0107 0101 01 00000000  06 0108 0101 01 00"
          "  09 0109 0101 0103"
          "  06 010A 0101 01 FFFFFFFF"
          "  06 010B 0101 01 00");
  EXPECT_EQ(ObjectWriter::Write(history), expected);

  const auto read = Read<HistorySave>(expected);
  // Compares pointers: equal contents in two objects would not pass.
  EXPECT_EQ(read.last_try_, read.seq_list_.at(0));
}

TEST(SaveStream, DictionariesAndArraysAreExactToTheByte) {
  ExtrasSave extras;
  Created(extras.MusicsItems)["a"] = 7;
  // Present but empty, next to dictionaries that are absent. The stream has to tell these two
  // states apart.
  extras.AlbumImages.emplace();
  const Bytes with_maps = ObjectWriter::Write(extras);
  EXPECT_TRUE(Holds(with_maps, Hex("02 00 00 010C  03 0101 0101 0102 0103 00 0101"
                                   "  06 0102 0101 01 'a'  06 0102 0101 01 07000000"
                                   "06 0103 0101 01 00  03 0104 0101 0102 0103 00 00  05 0105 0101")));

  const SequencePtr last_try = SequenceSave::ConvertToSequenceSave({}, {}, 1);
  last_try->present_.judged = false;
  EXPECT_TRUE(Holds(ObjectWriter::Write(*last_try),
                    Hex("07 0104 0101 0103 00 0103  05 0102 0101  06 0102 0101 01 00  06 0102 0101 01 00")));
}

TEST(SaveStream, AWholeGameComesBackAsItWasWritten) {
  const Bytes written = EncodeSave(SampleGame(3, 4, 300));
  EXPECT_TRUE(Holds(written, Hex("01 'Root' 01 'gameplay_save_' 01 'level_saves_' 00 01 'level_id_'")));

  const GameData read = DecodeGameData(written);
  // Writing the game again and comparing bytes covers every field that is stored, without naming
  // them one by one.
  EXPECT_EQ(EncodeSave(read), written);
  const LevelSave& level = *read.gameplay_save_->level_saves_.at("0002");
  // Again an identity check: the cool-down has to come back pointing at the entry in the history,
  // not at a copy of it.
  EXPECT_EQ(level.cd_.seq_, level.GetLastHistory());
  EXPECT_EQ(level.GetHistories().at(1)->se_sequence_, SampleArrangement(1)->se_sequence_);
  EXPECT_EQ(read.gameplay_save_->GetFlagValue("NAME"), "Héron");
  // SampleGame never creates this dictionary, and it has to stay absent and not turn into an empty
  // one.
  EXPECT_FALSE(read.gameplay_save_->ProfilesAvatars);
  // A valid stream of the other root is refused too.
  EXPECT_THROW(DecodeSystemData(written), FormatError);
}

// The class is found by its bare name, so "Other.Game+RankSave, Other, Version=2.0" still means
// RankSave whatever stands around it. Values that belong to no known property are read past, which
// keeps the position right for state_ at the end.
TEST(SaveStream, ReadsAnotherWritersTypeTextsAndSkipsPropertiesItDoesNotKnow) {
  const Bytes stream =
      Hex("01 04 01 'Root' 01 'state_' 01 'later' 00"
          "01 03 01 'Other.Game+RankSave, Other, Version=2.0' 00 01 'Base.String, Base'"
          "02 00 00 0103"
          "  07 0102 0101 0102 00 0101  06 0103 0101 01 'skipped'"
          "  06 0102 0102 01 'skipped too'"
          "  06 0101 0101 01 01000000");
  EXPECT_EQ(Read<RankSave>(stream).state_, 1);
}

TEST(SaveStream, RefusesMalformedStreams) {
  // A valid start that several cases share, so that reading gets past the tables and fails at the
  // fault that follows.
  const std::string tables = "01 02 01 'Root' 01 'x'  01 02 01 'RankSave' 00 ";
  std::string nested;
  // A thousand levels of nesting. The reader's own depth limit has to stop it, because recursion
  // without one could exhaust the stack.
  for (int i = 0; i < 1000; ++i) nested += "0101 02 0101 0101 ";
  const std::pair<std::string, const char*> cases[] = {
      {"04 FF FF FF 7F", "count exceeds"},
      {"02 FF FF", "count exceeds"},
      {"01 01 01 FF FF FF FF 0F", "longer than"},
      {"01 01 01 FF FF FF FF FF FF", "does not end"},
      {"01 01 01 'Root' 01 01 01 'Stranger'", "unknown class"},
      {tables + "02 0109 00 00", "outside its table"},
      {tables + "02 00 0101 00", "root is not"},
      {tables + "02 00 00 0101 04 0101 0101", "unknown element kind"},
      {tables + "02 00 00 0101 09 0101 0101 0107", "no earlier value"},
      {tables + "08 00 00 0101 0101 09 0101 0101 0101", "no earlier value"},
      {tables + "02 00 00 0102 08 0101 0101 0102 00  08 0101 0101 0102 00", "used twice"},
      {tables + "02 00 00 " + nested + "00", "too deeply"},
      {tables + "02 00 00 00 00", "follow the root"},
  };
  for (const auto& [listing, fault] : cases) {
    // Built outside the lambda so that Hex itself cannot throw within the checked expression.
    const Bytes stream = Hex(listing);
    EXPECT_THAT([&] { Read<RankSave>(stream); }, ThrowsMessage<FormatError>(HasSubstr(fault)));
  }
}

TEST(SaveStream, RefusesImpossibleRecords) {
  std::string long_list = R"(<list name="levels_to_unlock_saves_" id="5">)";
  std::string references;
  // Each reference stands for the whole list, so a short text would grow to 200 * 200 = 40,000
  // entries when written out. The limit has to be on the repeated size and not on the size of the
  // input.
  for (int i = 0; i < 200; ++i) {
    long_list += "<text>0001</text>";
    references += R"(<reference name="levels_to_unlock_saves_" id="5"/>)";
  }
  // These inputs are well formed, but their values break a rule of the records. An index of 0
  // points past the end of an empty list, a row count of 4 is more than the three sides, and a
  // cool-down cannot run without an arrangement.
  const std::pair<std::string, const char*> cases[] = {
      {R"(<record name="Root" type="GameData"/>)", "part of the game is absent"},
      {XmlGame(R"(<text name="reputation_">3</text>)"), "expected a Int32"},
      {XmlGame(R"(<float name="rest_time_">nan</float>)"), "rest time"},
      {XmlGame(R"(<int name="ending_">3</int>)"), "game ending"},
      {XmlGame(R"(<dictionary name="level_saves_"><text>0001</text><absent/></dictionary>)"), "record is absent"},
      {XmlGame(long_list + "</list>" + references), "repeat too much"},
      {XmlLevel(R"(<array name="letter_readed_"><bool>true</bool></array>)"), "array of 3"},
      {XmlLevel(R"(<absent name="rank_achieve_"/>)"), "rank_achieve_ is absent"},
      {XmlLevel(R"(<record name="cd_"><bool name="in_cd_">true</bool></record>)"), "no arrangement"},
      {XmlHistory(R"(<int name="last_index_">0</int>)"), "last index"},
      {XmlHistory(R"(<int name="last_index_">-2</int>)"), "last index"},
      {XmlHistory(R"(<list name="seq_list_"><absent/></list>)"), "entry is absent"},
      {XmlHistory(R"(<list name="seq_list_"><record/></list>)"), "row count"},
      {XmlHistory(R"(<record name="last_try_"><int name="rowcount_">4</int></record>)"), "row count"},
      {XmlHistory(R"(<record name="last_try_"><int name="rowcount_">1</int></record>)"), "array is absent"},
  };
  for (const auto& [xml, fault] : cases) {
    const Bytes plain = BytesOf(xml);
    EXPECT_THAT([&] { DecodeGameData(plain); }, ThrowsMessage<FormatError>(HasSubstr(fault)));
  }
}

// The counterpart of the refusals above. An absent cool-down becomes a default one whose
// arrangement exists with no rows, so callers can follow the pointer. An attempt may lack its
// sequence as long as its row count is 0; with a count of 1 it is refused.
TEST(SaveStream, KeepsTheAbsencesThatAreLegal) {
  const GameData game = DecodeGameData(BytesOf(XmlLevel(R"(
      <absent name="rank_id_selected_"/> <absent name="cd_"/>
      <record name="history_"><record name="last_try_"><absent name="se_sequence_"/></record></record>)")));
  const LevelSave& level = *game.gameplay_save_->level_saves_.at("0001");
  EXPECT_EQ(level.cd_.seq_->rowcount_, 0);
  EXPECT_EQ(level.GetLastTry()->rowcount_, 0);
}

TEST(SaveStream, ReadsXmlAndUnsetsOptionsOutOfRange) {
  const SystemData system = DecodeSystemData(BytesOf(R"(<?xml version="1.0"?>
    <record name="Root" type="SystemData">
      <record name="extras_save_">
        <dictionary name="AlbumImages" id="3"><text>dawn</text><int>7</int></dictionary>
        <reference name="AlbumEvents" id="3"/>
        <int name="ScreenshotType">2</int> <bytes name="ScreenshotData">89fF</bytes>
        <list name="FromALaterVersion"><long>5</long></list>
      </record>
      <record name="options_save_">
        <record name="Language"><record name="language_tag_"><int name="language_">77</int></record></record>
        <int name="MusicVolume">11</int> <bool name="IsMusicVolumeSet">true</bool>
        <int name="font_size_">6</int> <int name="reading_speed">4</int> <int name="skip_texts">2</int>
      </record>
    </record>)"));
  // AlbumEvents only refers to the dictionary under id 3, so the value read here was written for
  // AlbumImages.
  EXPECT_EQ(ValueOf(system.extras_save_->AlbumEvents, "dawn"), 7);
  EXPECT_EQ(system.extras_save_->ScreenshotType, SaveThumbnailMode::CommonEnding);
  // The digits in the XML are of mixed case, "89fF", and both cases must be read.
  EXPECT_EQ(system.extras_save_->ScreenshotData, Hex("89 FF"));
  const OptionsSave& options = *system.options_save_;
  EXPECT_FALSE(options.Language.language_tag_);
  // The input says that the volume is set, but 11 is out of range, so the flag is dropped along
  // with it. One bad option must not cost the player the whole file.
  EXPECT_FALSE(options.IsMusicVolumeSet);
  EXPECT_EQ(options.FontSize, EFontSize::UNINITIALIZED);
  // A value within the range, which shows that its neighbours were unset for their own numbers and
  // not as a group.
  EXPECT_EQ(options.ReadingSpeed, EReadingSpeed::READING_SPEED_FASTER);
  EXPECT_EQ(options.SkipTexts, ESkipTexts::UNINITIALIZED);
}

TEST(SaveStream, ADamagedStreamIsRefusedOrElseCanBeSavedAgain) {
  const Bytes good = EncodeSave(SampleGame(1, 2, 8));
  // Tries every seventh length, beginning with the empty stream. No shortened stream may pass for
  // a complete game.
  for (size_t size = 0; size < good.size(); size += 7) {
    EXPECT_THROW(DecodeGameData(std::span(good).first(size)), FormatError) << size;
  }
  // The fixed seed gives the same damage on every run, so the round printed on failure is enough
  // to find the case again.
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    Bytes damaged = good;
    // Odd rounds write any byte, and even rounds one from 0 to 12. Small values are likelier to
    // pass as plausible kinds, counts and indexes, and so get further into the reader.
    damaged[random() % damaged.size()] = static_cast<uint8_t>(random() % (round % 2 ? 256 : 13));
    GameData game;
    try {
      game = DecodeGameData(damaged);
    } catch (const FormatError&) {
      continue;
    }
    // Damage that still reads as a game must not leave a state that the writer turns into a stream
    // the reader refuses.
    EXPECT_NO_THROW(DecodeGameData(EncodeSave(game))) << round;
  }
}

TEST(SaveCipher, MatchesAnIndependentEncipheringAndChecksItsPadding) {
  const SaveCipher cipher("tide");
  const Bytes plain = BytesOf("0123456789abcdef0123456789abcdef");
  const Bytes file = cipher.Encrypt(plain).value();
  // The text fills two blocks of 16 bytes exactly, and padding is always added, so a whole third
  // block follows: 48.
  ASSERT_EQ(file.size(), 48u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 16), Hex("584E1E05F9F0C3EB3D4ECBEBDAD9E434"));
  // The first block above is fixed, yet two results for the same text differ, so the variation
  // lies further back in the output.
  EXPECT_NE(cipher.Encrypt(plain), file);
  EXPECT_EQ(cipher.Decrypt(file), plain);

  EXPECT_FALSE(cipher.Decrypt(std::span(file).first(32)));  // ends in 'f', which is no pad length
  // 47 bytes are not a whole number of blocks.
  EXPECT_FALSE(cipher.Decrypt(std::span(file).first(47)));
  EXPECT_FALSE(cipher.Decrypt({}));
  EXPECT_FALSE(SaveCipher().Encrypt(plain));
}

}  // namespace
}  // namespace save_format
