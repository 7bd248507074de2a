#include "ini_cases.h"

#include <string>
#include <utility>

using namespace std::string_literals;

IniOp ReadIntOp(std::string section, std::string key, int defaultValue, int expected) {
    IniOp op;
    op.kind = IniOp::Kind::ReadInt;
    op.section = std::move(section);
    op.key = std::move(key);
    op.number = defaultValue;
    op.expectedInt = expected;
    return op;
}

IniOp ReadStringOp(std::string section, std::string key, std::string defaultValue,
                   std::string expected, std::size_t bufferSize) {
    IniOp op;
    op.kind = IniOp::Kind::ReadString;
    op.section = std::move(section);
    op.key = std::move(key);
    op.text = std::move(defaultValue);
    op.expectedString = std::move(expected);
    op.bufferSize = bufferSize;
    return op;
}

IniOp WriteOp(std::string section, std::string key, std::string value, bool stored) {
    IniOp op;
    op.kind = IniOp::Kind::Write;
    op.section = std::move(section);
    op.key = std::move(key);
    op.text = std::move(value);
    op.expectedStored = stored;
    return op;
}

namespace {

IniOp Int(const char* key, int expected) {
    return ReadIntOp("A", key, 9, expected);
}

IniOp Str(const char* key, std::string expected) {
    return ReadStringOp("A", key, "DEF", std::move(expected));
}

std::vector<IniCase> BuildCases() {
    const std::string v32766(32766, 'v');
    const std::string w32766(32766, 'w');
    std::vector<IniCase> cases;

    // Reading.
    cases.push_back(
        {"NamesIgnoreLetterCase",
         "[SPEED]\r\nPlaySpeed:=7\r\n[Game]\r\nStartPattern=1\r\n",
         {ReadIntOp("speed", "PLAYSPEED:", 2, 7), ReadIntOp("SPEED", "PlaySpeed", 2, 2),
          ReadIntOp("X", "PlaySpeed:", 9, 9), ReadIntOp("GAME", "startpattern", 0, 1)}});
    cases.push_back({"MissingFileGivesDefaults",
                     std::nullopt,
                     {ReadIntOp("A", "b", 9, 9), ReadIntOp("A", "b", -4, -4),
                      ReadStringOp("A", "b", "PlayTolvin.wav", "PlayTolvin.wav"),
                      ReadStringOp("A", "b", "", "")}});
    cases.push_back({"EmptyFileGivesDefaults", ""s, {Int("x", 9), Str("x", "DEF")}});
    cases.push_back({"SignsAndBases",
                     "[A]\r\na=-5\r\nb=+5\r\nc= -5\r\nd=- 5\r\ne=--5\r\nf=+-3\r\ng=-0\r\n"
                     "h=0x10\r\ni=0X1f\r\nj=-0x10\r\nk=+0x10\r\nl=0xABCDEF\r\nm=0b101\r\n"
                     "n=-0b11\r\no=0o17\r\np=0B11\r\nq=0O7\r\nr=017\r\ns=0x\r\nt=0xg\r\n"
                     "u=0b2\r\nv=0o8\r\nw=00x5\r\nx=-  5\r\ny=+\t5\r\n",
                     {Int("a", -5), Int("b", 5),        Int("c", -5), Int("d", 0),  Int("e", 0),
                      Int("f", 0),  Int("g", 0),        Int("h", 16), Int("i", 0),  Int("j", -16),
                      Int("k", 16), Int("l", 11259375), Int("m", 5),  Int("n", -3), Int("o", 15),
                      Int("p", 0),  Int("q", 0),        Int("r", 17), Int("s", 0),  Int("t", 0),
                      Int("u", 0),  Int("v", 0),        Int("w", 0),  Int("x", 0),  Int("y", 0)}});
    cases.push_back({"NumbersWrapAround",
                     "[A]\r\na=99999999999\r\nb=-99999999999\r\nc=-2147483648\r\n"
                     "d=2147483648\r\ne=4294967295\r\nf=4294967296\r\ng=0xffffffff\r\n"
                     "h=0x1ffffffff\r\ni=2147483647\r\nj=-2147483649\r\n",
                     {Int("a", 1215752191), Int("b", -1215752191), Int("c", -2147483647 - 1),
                      Int("d", -2147483647 - 1), Int("e", -1), Int("f", 0), Int("g", -1),
                      Int("h", -1), Int("i", 2147483647), Int("j", 2147483647)}});
    cases.push_back({"NumbersStopAtTheFirstNonDigit",
                     "[A]\r\na=5abc\r\nb=abc5\r\nc=3.9\r\nd=1e3\r\ne=5 6\r\nf=007\r\n"
                     "g=\xA0"
                     "5\r\nh=\x80"
                     "5\r\ni=5\xA0\r\nj=\x7F"
                     "5\r\nk=\x01"
                     "5\r\n",
                     {Int("a", 5), Int("b", 0), Int("c", 3), Int("d", 1), Int("e", 5), Int("f", 7),
                      Int("g", 0), Int("h", 0), Int("i", 5), Int("j", 0), Int("k", 5)}});
    cases.push_back({"EmptyNumbersGiveTheDefault",
                     "[A]\r\na=\r\nb=   \r\nc=\"\"\r\nd=\" \"\r\ne=\"12\"\r\nf='4'\r\n"
                     "g=\" 7\"\r\nh=\"-7\r\ni=7\"\r\nj=\t7\r\nk=\x0B"
                     "5\r\nl=\x1A"
                     "5\x1A\r\n"
                     "m=\x00"
                     "5\r\nn\r\n"s,
                     {Int("a", 9), Int("b", 9), Int("c", 9), Int("d", 0), Int("e", 12), Int("f", 4),
                      Int("g", 7), Int("h", 0), Int("i", 7), Int("j", 7), Int("k", 5), Int("l", 5),
                      Int("m", 9), Int("n", 9)}});
    // A number is read through a 30-character buffer: only its first 29 characters count.
    cases.push_back(
        {"OnlyTwentyNineCharactersOfANumberCount",
         "[A]\r\na=" + std::string(27, '0') + "5\r\nb=" + std::string(28, '0') +
             "5\r\nc=" + std::string(29, '0') + "5\r\nd=1" + std::string(40000, '1') + "\r\ne=\"" +
             std::string(27, '0') + "5\"\r\nf=  " + std::string(28, '0') + "5  \r\n",
         {Int("a", 5), Int("b", 5), Int("c", 0), Int("d", 1729917383), Int("e", 5), Int("f", 5)}});
    cases.push_back(
        {"ValuesLoseBlanksAndOnePairOfQuotes",
         "[A]\r\na=  v  \r\nb=\tv\t\r\nc=\"v\"\r\nd=\"v\r\ne=v\"\r\nf='v'\r\n"
         "g=\"v'\r\nh=\" v \"\r\ni=\"\"\r\nj=\"\r\nk=a\"b\"c\r\nl=\"a\" \r\n"
         "m= \"a\"\r\nn=a=b\r\no=a\tb\r\np='\r\nq=''\r\nr='a\"\r\ns=\x0Bx\x0C\r\n"
         "t=\x1Ax\x1A\r\nu=\xA0x\xA0\r\nv=\x85x\x1C\r\nw=\xE9\x80\xFF\r\n",
         {Str("a", "v"),         Str("b", "v"),         Str("c", "v"),           Str("d", "\"v"),
          Str("e", "v\""),       Str("f", "v"),         Str("g", "\"v'"),        Str("h", " v "),
          Str("i", ""),          Str("j", "\""),        Str("k", "a\"b\"c"),     Str("l", "a"),
          Str("m", "a"),         Str("n", "a=b"),       Str("o", "a\tb"),        Str("p", "'"),
          Str("q", ""),          Str("r", "'a\""),      Str("s", "x"),           Str("t", "x"),
          Str("u", "\xA0x\xA0"), Str("v", "\x85x\x1C"), Str("w", "\xE9\x80\xFF")}});
    cases.push_back({"KeysLoseTheirBlanks",
                     "[A]\r\n  o  =1\r\np q=2\r\n\tr\t=3\r\nt =\r\nu\x0B=5\r\n"
                     "PlaySpeed: = 7\r\n\x1Az\x1A=8\r\n",
                     {Str("o", "1"), Str("p q", "2"), Str("r", "3"), Str("t", ""), Str("u", "5"),
                      Str(" o ", "1"), Str("\tr", "3"), ReadIntOp("A", "PlaySpeed:", 2, 7),
                      ReadIntOp("A", "playspeed: ", 2, 7), Str("z", "8"),
                      ReadStringOp(" A ", "o", "DEF", "1")}});
    cases.push_back({"KeyWithoutEqualsSignHidesTheKey",
                     "[A]\r\ns\r\nx\r\nx=5\r\n",
                     {Str("s", "DEF"), Int("s", 9), Str("x", "DEF"), Int("x", 9)}});
    cases.push_back(
        {"SectionHeaders",
         "x0=1\r\n  [A]\r\na=1\r\n[ B ]\r\nb=2\r\n[C] junk\r\nc=3\r\n[D\r\nd=4\r\n"
         "[E]]\r\ne=5\r\n[]\r\nf=6\r\n[[G]\r\ng=7\r\n[H]=x\r\nh=8\r\n\t[I]\t\r\ni=9\r\n",
         {ReadStringOp("", "x0", "D", "1"), ReadStringOp("A", "a", "D", "1"),
          ReadStringOp("B", "b", "D", "2"), ReadStringOp(" B ", "b", "D", "2"),
          ReadStringOp("C", "c", "D", "3"), ReadStringOp("C", "d", "D", "4"),
          ReadStringOp("D", "d", "D", "D"), ReadStringOp("E", "e", "D", "D"),
          ReadStringOp("E]", "e", "D", "5"), ReadStringOp("", "f", "D", "D"),
          ReadStringOp("[G", "g", "D", "7"), ReadStringOp("G", "g", "D", "D"),
          ReadStringOp("H", "h", "D", "8"), ReadStringOp("I", "i", "D", "9")}});
    cases.push_back({"EmptySectionNameIsOnlyTheStartOfTheFile",
                     "[]\r\nf=6\r\n",
                     {ReadStringOp("", "f", "D", "D")}});
    cases.push_back({"FirstSectionAndFirstKeyCount",
                     "[A]\r\nx=1\r\nx=2\r\n[B]\r\ny=1\r\n[a]\r\nx=3\r\nz=4\r\n",
                     {Str("x", "1"), Str("z", "DEF"), ReadStringOp("B", "y", "D", "1")}});
    cases.push_back(
        {"CommentCharactersAreKeys",
         "[A]\r\n;x=1\r\n#y=2\r\n; z = 3\r\n",
         {Str(";x", "1"), Str("#y", "2"), Str("x", "DEF"), Str("; z", "3"), Str("y", "DEF")}});
    cases.push_back({"CarriageReturnsEndLines",
                     "[A]\rx=1\ry=2\r[B]\r\r\nz=3\r\r\nw=4\n\r",
                     {Str("x", "1"), Str("y", "2"), ReadStringOp("B", "z", "D", "3"),
                      ReadStringOp("B", "w", "D", "4")}});
    cases.push_back({"LineFeedsEndLines", "[A]\nx=1\ny=2", {Str("x", "1"), Str("y", "2")}});
    cases.push_back(
        {"NulBytesEndNamesAndValues",
         "[A]\x00junk\r\nx=a\x00"
         "b\r\ny=2\r\n\x00z=3\r\nw=4\r\nk\x00=5\r\n"s,
         {Str("x", "a"), Str("y", "2"), Str("z", "DEF"), Str("w", "4"), Str("k", "5")}});
    cases.push_back(
        {"Utf8ByteOrderMarkIsSkipped", "\xEF\xBB\xBF[A]\r\nx=1\r\n", {Str("x", "1"), Int("x", 1)}});
    cases.push_back({"Utf8ByteOrderMarkBeforeTheFirstSection",
                     "\xEF\xBB\xBFx=1\r\n[A]\r\n",
                     {ReadStringOp("", "x", "D", "1")}});
    cases.push_back({"Utf16LittleEndian",
                     "\xFF\xFE[\0A\0]\0\r\0\n\0x\0=\0001\0\r\0\n\0"s,
                     {Str("x", "1"), Int("x", 1)}});
    cases.push_back(
        {"Utf16BigEndian", "\xFE\xFF\0[\0A\0]\0\r\0\n\0x\0=\0001\0\r\0\n"s, {Str("x", "1")}});
    cases.push_back(
        {"Utf16WithAnOddByte", "\xFF\xFE[\0A\0]\0\r\0\n\0x\0=\0001\0\r\0\n\0Z"s, {Str("x", "1")}});
    cases.push_back(
        {"Utf16WithoutMarkIsNotRead", "[\0A\0]\0\r\0\n\0x\0=\0001\0\r\0\n\0"s, {Str("x", "DEF")}});
    cases.push_back(
        {"LongValuesAreCutToTheBuffer",
         "[A]\r\nx=" + std::string(40000, 'v') + "\r\ny=2\r\na=" + v32766 + "\r\nb=" + v32766 +
             "v\r\n" + std::string(40000, 'k') + "=5\r\nz=1\r\n",
         {Str("y", "2"), ReadStringOp("A", "x", "D", v32766), ReadStringOp("A", "a", "D", v32766),
          ReadStringOp("A", "b", "D", v32766),
          ReadStringOp("A", "x", "D", std::string(40000, 'v'), 65536),
          ReadStringOp("A", "x", "D", "vvvvvvvvv", 10), ReadStringOp("A", "x", "D", "v", 2),
          ReadStringOp("A", "x", "D", "", 1), Str("z", "1"), Int("y", 2)}});

    // Writing.
    cases.push_back(
        {"WritesCreateTheFileInOrder",
         std::nullopt,
         {WriteOp("SPEED", "PlaySpeed:", "2"), WriteOp("GENERAL", "AlwaysHint:", "1"),
          WriteOp("GENERAL", "MinimizeToTray:", "0"),
          WriteOp("SOUND", "SoundFile:", "PlayTolvin.wav"), ReadIntOp("speed", "playspeed:", 0, 2),
          ReadStringOp("Sound", "soundfile:", "", "PlayTolvin.wav")},
         "[SPEED]\r\nPlaySpeed:=2\r\n[GENERAL]\r\nAlwaysHint:=1\r\n"
         "MinimizeToTray:=0\r\n[SOUND]\r\nSoundFile:=PlayTolvin.wav\r\n",
         true});
    cases.push_back({"WriteReplacesTheValueInPlace",
                     "; header\r\n[A]\r\n  x = 12 \r\ny=3\r\n\r\n[B]\r\nz=1\r\n",
                     {WriteOp("a", "X", "5"), Int("x", 5), Int("y", 3), ReadIntOp("B", "z", 0, 1)},
                     "; header\r\n[A]\r\nx=5\r\ny=3\r\n\r\n[B]\r\nz=1\r\n"});
    cases.push_back({"WriteKeepsTheFilesSpellingOfTheKey",
                     "[speed]\r\nplayspeed:=3\r\n",
                     {WriteOp("SPEED", "PlaySpeed:", "5"), ReadIntOp("SPEED", "PlaySpeed:", 0, 5)},
                     "[speed]\r\nplayspeed:=5\r\n",
                     true});
    cases.push_back({"WriteAppendsAKeyAfterTheSectionsLastLine",
                     "[A]\r\nx=1\r\n;c\r\n\r\n\r\n[B]\r\nz=1\r\n",
                     {WriteOp("A", "new", "5"), Int("new", 5), ReadIntOp("B", "z", 0, 1)},
                     "[A]\r\nx=1\r\n;c\r\nnew=5\r\n\r\n\r\n[B]\r\nz=1\r\n"});
    cases.push_back({"WriteAppendsIntoAnEmptySection",
                     "[A]\r\n\r\n[B]\r\n",
                     {WriteOp("A", "y", "2"), Int("y", 2)},
                     "[A]\r\ny=2\r\n\r\n[B]\r\n"});
    cases.push_back({"WriteKeepsLineFeeds",
                     "[A]\nx=1\n\n[B]\nz=1\n",
                     {WriteOp("A", "new", "5"), WriteOp("C", "c", "7"), Int("new", 5),
                      ReadIntOp("C", "c", 0, 7)},
                     "[A]\nx=1\nnew=5\n\n[B]\nz=1\n[C]\nc=7\n"});
    cases.push_back({"WriteEndsAnUnfinishedLastLine",
                     "[A]\r\nx=1",
                     {WriteOp("A", "new", "5"), WriteOp("B", "y", "2"), Int("new", 5),
                      ReadIntOp("B", "y", 0, 2)},
                     "[A]\r\nx=1\r\nnew=5\r\n[B]\r\ny=2\r\n",
                     true});
    cases.push_back({"WriteAppendsANewSectionAtTheEnd",
                     "[A]\r\nx=1\r\n\r\n",
                     {WriteOp("B", "y", "2"), ReadIntOp("B", "y", 0, 2), Int("x", 1)},
                     "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"});
    cases.push_back({"WriteLeavesCommentsAndUnknownLines",
                     "[A]\r\n; c1\r\nx=1\r\n# c2\r\n   \r\nfoo\r\n[B]\r\n",
                     {WriteOp("A", "x", "2"), Int("x", 2), Str("foo", "DEF")},
                     "[A]\r\n; c1\r\nx=2\r\n# c2\r\n   \r\nfoo\r\n[B]\r\n"});
    cases.push_back({"WriteIntoTheFirstOfTwinSectionsAndKeys",
                     "[A]\r\nx=1\r\nx=2\r\n[B]\r\n[A]\r\ny=2\r\n",
                     {WriteOp("A", "x", "5"), WriteOp("A", "y", "6"), Int("x", 5), Int("y", 6)},
                     "[A]\r\nx=5\r\nx=2\r\ny=6\r\n[B]\r\n[A]\r\ny=2\r\n",
                     true});
    cases.push_back({"WriteGivesAKeyWithoutEqualsSignItsValue",
                     "[A]\r\nx\r\nx=5\r\n",
                     {WriteOp("A", "x", "7"), Int("x", 7)},
                     "[A]\r\nx=7\r\nx=5\r\n",
                     true});
    cases.push_back({"WriteOfTheSameValueChangesNothing",
                     "[A]\n x = 1 \ny=q  \n",
                     {WriteOp("A", "x", "1"), WriteOp("A", "y", "q"), Int("x", 1), Str("y", "q")},
                     "[A]\n x = 1 \ny=q  \n",
                     true});
    cases.push_back({"WriteReplacesAQuotedValue",
                     "[A]\r\nx=\"q\"\r\n",
                     {WriteOp("A", "x", "q"), Str("x", "q")},
                     "[A]\r\nx=q\r\n",
                     true});
    cases.push_back(
        {"WrittenValuesAreReadLikeOthers",
         "[A]\r\n",
         {WriteOp("A", "a", ""), WriteOp("A", "b", "  a b  "), WriteOp("A", "c", "\"q\""),
          WriteOp("A", "d", "\xE9\x80\xFF"), WriteOp("A", "e", "-12"), Str("a", ""),
          Str("b", "a b"), Str("c", "q"), Str("d", "\xE9\x80\xFF"), Int("e", -12), Int("a", 9)},
         "[A]\r\na=\r\nb=  a b  \r\nc=\"q\"\r\nd=\xE9\x80\xFF\r\ne=-12\r\n"});
    cases.push_back({"WriteTrimsNames",
                     "",
                     {WriteOp(" S ", " k ", "v"), ReadStringOp("S", "k", "D", "v")},
                     "[S]\r\nk=v\r\n"});
    cases.push_back({"WriteIntoAnIndentedHeader",
                     "  [ GAME ]  \r\n startpattern = 1 \r\n",
                     {WriteOp("game", "diagonals", "1"), ReadIntOp("GAME", "startpattern", 0, 1),
                      ReadIntOp("GAME", "diagonals", 0, 1)},
                     "  [ GAME ]  \r\n startpattern = 1 \r\ndiagonals=1\r\n"});
    cases.push_back(
        {"WriteKeepsTheUtf8ByteOrderMark",
         "\xEF\xBB\xBF[A]\r\nx=1\r\n",
         {WriteOp("A", "x", "2"), WriteOp("B", "y", "3"), Int("x", 2), ReadIntOp("B", "y", 0, 3)},
         "\xEF\xBB\xBF[A]\r\nx=2\r\n[B]\r\ny=3\r\n",
         true});
    cases.push_back({"WriteKeepsUtf16",
                     "\xFF\xFE[\0A\0]\0\r\0\n\0x\0=\0001\0\r\0\n\0"s,
                     {WriteOp("A", "x", "2"), WriteOp("A", "y", "3"), Int("x", 2), Int("y", 3)},
                     "\xFF\xFE[\0A\0]\0\r\0\n\0x\0=\0002\0\r\0\n\0y\0=\0003\0\r\0\n\0"s,
                     true});
    cases.push_back({"WriteKeepsUtf16BigEndian",
                     "\xFE\xFF\0[\0A\0]\0\r\0\n\0x\0=\0001\0\r\0\n"s,
                     {WriteOp("A", "y", "2"), Str("y", "2"), Str("x", "1")},
                     "\xFE\xFF\0[\0A\0]\0\r\0\n\0x\0=\0001\0\r\0\n\0y\0=\0002\0\r\0\n"s,
                     true});
    cases.push_back({"WriteKeepsNulBytes",
                     "[A]\r\nx=a\x00"
                     "b\r\n\x00junk\r\n"s,
                     {WriteOp("A", "y", "2"), Str("y", "2"), Str("x", "a")},
                     "[A]\r\nx=a\x00"
                     "b\r\n\x00junk\r\ny=2\r\n"s});
    cases.push_back({"LongestValueIsStored",
                     "[A]\r\n",
                     {WriteOp("A", "x", w32766), ReadStringOp("A", "x", "D", w32766, 65536),
                      ReadStringOp("A", "x", "D", w32766)},
                     "[A]\r\nx=" + w32766 + "\r\n",
                     true});
    cases.push_back(
        {"LongerValuesAreNotStored",
         "[A]\r\nx=1\r\n",
         {WriteOp("A", "x", w32766 + "w", false), WriteOp("A", "y", std::string(40000, 'w'), false),
          Int("x", 1), Str("y", "DEF")},
         "[A]\r\nx=1\r\n",
         false,
         "wine reads a stray pointer in WritePrivateProfileStringA and mostly crashes"});

    // Where we depart from the profile functions on purpose.
    cases.push_back({"ValueWithALineBreakIsNotStored",
                     "[A]\r\nx=1\r\n",
                     {WriteOp("A", "x", "a\r\n[B]\r\ny=2", false), Int("x", 1),
                      ReadStringOp("B", "y", "D", "D")},
                     "[A]\r\nx=1\r\n",
                     false,
                     "the system writes the text as it is, and its lines become a section B"});
    cases.push_back({"QuotedValueThatJustFitsTheBuffer",
                     "[A]\r\nx=\"" + v32766 + "\"\r\n",
                     {ReadStringOp("A", "x", "D", v32766)},
                     std::nullopt,
                     false,
                     "wine drops the last character of a quoted value of exactly buffer size - 1 "
                     "characters"});
    cases.push_back({"Utf8TextIsNotConverted",
                     "\xEF\xBB\xBF[A]\r\ny=\xC3\xA9\r\n",
                     {Str("y", "\xC3\xA9")},
                     std::nullopt,
                     false,
                     "the system converts UTF-8 text to the ANSI code page"});
    return cases;
}

} // namespace

const std::vector<IniCase>& IniCases() {
    static const std::vector<IniCase> cases = BuildCases();
    return cases;
}
