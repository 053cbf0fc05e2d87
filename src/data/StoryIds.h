// The letters, stories, tutorials and people that the code knows by name. Everything else about the story is data.
#pragma once

namespace level {

inline constexpr char FIRST[] = "0001";
inline constexpr char SECOND[] = "0002";
inline constexpr char THIRD[] = "0003";

// Letters that a tutorial waits for.
inline constexpr char LESSON_06[] = "0006";
inline constexpr char LESSON_07[] = "0026";  // the two-sided counterpart of LESSON_06
inline constexpr char LESSON_09[] = "0025";
inline constexpr char LESSON_11[] = "0022";  // its unlocking also brings tutorials 09 and 24
inline constexpr char LESSON_19[] = "0010";
inline constexpr char LESSON_20[] = "0012";
inline constexpr char LESSON_21[] = "0008";
inline constexpr char LESSON_22[] = "0030";
inline constexpr char LESSON_25[] = "0039";
inline constexpr char LESSON_26[] = "0060";
inline constexpr char LESSON_29[] = "0009";

// Letters that a story scene waits for.
inline constexpr char BEFORE_SECOND_STORY[] = "0029";
inline constexpr char BEFORE_FOURTH_STORY_A[] = "0052";
inline constexpr char BEFORE_FOURTH_STORY_B[] = "0055";
inline constexpr char BEFORE_SWITCHING_A[] = "0015";  // with ending::BEFORE_SWITCHING on side L
inline constexpr char BEFORE_SWITCHING_B[] = "0040";
inline constexpr char BEFORE_INTERLUDE[] = "0058";
inline constexpr char BEFORE_COUNTDOWN_A[] = "0066";
inline constexpr char BEFORE_COUNTDOWN_B[] = "0048";
inline constexpr char GOOD_CLOSING_A[] = "0063";
inline constexpr char GOOD_CLOSING_B[] = "0049";
inline constexpr char GOOD_CLOSING_EITHER[] = "0051";
inline constexpr char GOOD_CLOSING_OR[] = "0050";

// Letters with a rule or a look of their own.
inline constexpr char LAMP_SIGNAL[] = "0011";
inline constexpr char AFTER_SWITCHING[] = "0016";  // stays locked until endings can be switched
inline constexpr char WITH_MAP[] = "0020";
inline constexpr char NUMBER_DOODLE[] = "0029";
inline constexpr char SCRIBBLE_DOODLE[] = "0030";
inline constexpr char LODGER_UNSIGNED[] = "0039";
inline constexpr char IVO_SECOND_PORTRAIT[] = "0040";
inline constexpr char MAUD_PORTRAIT_CHANGES[] = "0046";
inline constexpr char CUSTOMS_YARD[] = "0047";
inline constexpr char LODGER_NAMED[] = "0048";
inline constexpr char BLACK_SIGNATURE[] = "0049";
inline constexpr char MAUD_SECOND_PORTRAIT[] = "0053";
inline constexpr char HERON_FIRST[] = "0070";
inline constexpr char HERON_LAST[] = "0071";

}  // namespace level

namespace story {

inline constexpr char PREFIX[] = "STORY";  // a dialog whose id begins so is a story scene

inline constexpr char PROLOGUE[] = "STORY00_0";
inline constexpr char OPENING[] = "STORY01_0";
inline constexpr char QUIT[] = "STORY01_5";
inline constexpr char QUIT_WITH_SAVE[] = "STORY01_5A";
inline constexpr char QUIT_WITHOUT_SAVE[] = "STORY01_5B";
inline constexpr char SECOND[] = "STORY02_0";
inline constexpr char MIDPOINT[] = "STORY03";
inline constexpr char FOURTH[] = "STORY04";
inline constexpr char SWITCHING[] = "STORY05";  // opens the switching of endings
inline constexpr char COUNTDOWN[] = "STORY06";
inline constexpr char INTERLUDE[] = "STORY08_0";
inline constexpr char INTERLUDE_SPOT_A[] = "STORY08_0A";
inline constexpr char INTERLUDE_SPOT_E[] = "STORY08_0E";
inline constexpr char INTERLUDE_SPOT_J[] = "STORY08_0J";

inline constexpr char GOOD_CLOSING[] = "STORY07A_0";
inline constexpr char GOOD_FAREWELL[] = "STORY07A_1";
inline constexpr char GOOD_EPILOGUE[] = "STORY07A_4";
inline constexpr char SEARCH[] = "STORY07A_5";
inline constexpr char SEARCH_FOUND[] = "STORY07A_6";
inline constexpr char SEARCH_AFTER[] = "STORY07A_7";
inline constexpr char SECOND_THOUGHTS[] = "STORY07A_7A";
inline constexpr char NAMING[] = "STORY07A_8";
inline constexpr char BAD_CLOSING[] = "STORY07B";
inline constexpr char BAD_EPILOGUE[] = "STORY07B_4";

}  // namespace story

// By number, as in the dialog table; the rules that start them say what each is for.
namespace tutorial {

inline constexpr char T00[] = "TUTORIAL00";
inline constexpr char T02[] = "TUTORIAL02";
inline constexpr char T04[] = "TUTORIAL04";
inline constexpr char T05[] = "TUTORIAL05";
inline constexpr char T06[] = "TUTORIAL06";
inline constexpr char T06B[] = "TUTORIAL06B";
inline constexpr char T07[] = "TUTORIAL07";
inline constexpr char T07B[] = "TUTORIAL07B";
inline constexpr char T08[] = "TUTORIAL08";
inline constexpr char T09[] = "TUTORIAL09";
inline constexpr char T11[] = "TUTORIAL11";
inline constexpr char T12[] = "TUTORIAL12";
inline constexpr char T13[] = "TUTORIAL13";
inline constexpr char T14[] = "TUTORIAL14";
inline constexpr char T15[] = "TUTORIAL15";
inline constexpr char T16[] = "TUTORIAL16";
inline constexpr char T17[] = "TUTORIAL17";
inline constexpr char T18[] = "TUTORIAL18";
inline constexpr char T19[] = "TUTORIAL19";
inline constexpr char T20[] = "TUTORIAL20";
inline constexpr char T21[] = "TUTORIAL21";
inline constexpr char T22[] = "TUTORIAL22";
inline constexpr char T23[] = "TUTORIAL23";
inline constexpr char T24[] = "TUTORIAL24";
inline constexpr char T25[] = "TUTORIAL25";
inline constexpr char T26[] = "TUTORIAL26";
inline constexpr char T27[] = "TUTORIAL27";
inline constexpr char T28[] = "TUTORIAL28";
inline constexpr char T29[] = "TUTORIAL29";
inline constexpr char T30[] = "TUTORIAL30";
inline constexpr char T70[] = "TUTORIAL70";
inline constexpr char T71[] = "TUTORIAL71";

}  // namespace tutorial

namespace person {

inline constexpr char NELL[] = "lw";
inline constexpr char IVO[] = "jz";
inline constexpr char MAUD[] = "alicia";
inline constexpr char LODGER[] = "pi";
inline constexpr char ORLA[] = "st";
inline constexpr char EDMUND[] = "yang";
inline constexpr char HESTER[] = "ying";
inline constexpr char HERON[] = "ci";
inline constexpr char GAP[] = "gap";  // no one: a spacer column of the map

}  // namespace person

namespace ending {

inline constexpr char BEST[] = "S1";
inline constexpr char BEST_RANK[] = "S";
inline constexpr char BEFORE_SWITCHING[] = "C1";
inline constexpr char YARD_EDGE[] = "BAD2";

}  // namespace ending

namespace story_flag {

inline constexpr char MASTER_NAME[] = "MASTER_NAME";

}  // namespace story_flag
