// The entry table: patterns, the read of a directory, classification,
// the synthesised "..", the sort, and the searches by name.
#include <stdio.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "listing/entries.h"
#include "platform/text.h"
#include "screen/layout.h"
#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

std::vector<std::string> parsed(const char* text)
{
    set_patterns(text);
    std::vector<std::string> out;
    for (int i = 0; i < pattern_count; ++i) out.push_back(patterns[i]);
    return out;
}

TEST(SetPatterns, SplitsAtBlanksAndCommasAndCutsLongWords)
{
    using List = std::vector<std::string>;
    struct Case {
        const char* text;
        List expected;
    };
    std::string seventeen;
    for (int i = 0; i < 17; ++i) seventeen += "p" + std::to_string(i) + " ";
    List sixteen;
    for (int i = 0; i < 16; ++i) sixteen.push_back("p" + std::to_string(i));
    const std::vector<Case> cases = {
        {"*.*", {"*.*"}},
        {"*.txt, *.doc", {"*.txt", "*.doc"}},
        {" ,, , ", {}},
        {"", {}},
        {"a,b c,,d", {"a", "b", "c", "d"}},
        {"abcdefghijklmno", {"abcdefghijkl", "mno"}},
        {"abcdefghijkl,x", {"abcdefghijkl", "x"}},
        {"c:/src/*.c", {"c:/src/*.c"}},    // kept as typed
        {"*.TXT", {"*.TXT"}},
        {seventeen.c_str(), sixteen},
    };
    for (const auto& c : cases) EXPECT_EQ(parsed(c.text), c.expected) << c.text;
}

// One line per entry in display order: name, kind, mark, size, date, time.
std::string describe(const FileEntry& e)
{
    char line[96];
    snprintf(line, sizeof line, "%s|%c|%c|%u|%d-%d-%d %d:%d:%d", e.name, fixtures::kind_glyph(e.kind),
             fixtures::mark_glyph(e.mark), static_cast<unsigned>(e.size), entry_year(e), entry_month(e), entry_day(e),
             entry_hour(e), entry_minute(e), entry_second(e));
    return line;
}

// Reads the current directory with PATTERNS (a 80 x 24 layout) and
// reports every entry in display order.
sim::Result listing(const char* pattern_text_value)
{
    return sim::run_function([=] {
        text_copy(pattern_text, pattern_text_value, sizeof pattern_text);
        set_patterns(pattern_text);
        columns = 6;
        page_lines = 21;
        read_listing();
        for (int16_t p = 0; p < entry_count(); ++p) sim::report(describe(*entry_at(p)));
        sim::report("folder_entries " + std::to_string(entry_table.folder_entries) + (listing_cut() ? ", cut" : ""));
        sim::report("total_lines " + std::to_string(total_lines));
    });
}

std::vector<std::string> names_of(const sim::Result& r)
{
    std::vector<std::string> names;
    for (const auto& line : r.reports)
        if (line.find('|') != std::string::npos) names.push_back(line.substr(0, line.find('|')));
    return names;
}

TEST(ReadDirectory, ClassifiesAndDecodesEveryEntry)
{
    sim::reset();
    sim::make_file("C:\\PROG.EXE", 4000000000u, sim::pack_date(1994, 3, 5), sim::pack_time(14, 7, 31));
    sim::make_file("C:\\TOOL.COM", 7);
    sim::make_file("C:\\RUN.BAT", 12);
    sim::make_dir("C:\\TOOLS.COM", sim::pack_date(2107, 12, 31), sim::pack_time(23, 59, 58));
    sim::make_file("C:\\HIDDEN.SYS", 3, 0, 0, 0x02 | 0x04);
    sim::add_raw_entry("C:\\", {"MiXeD.ExE", 0x20, 0, 0, 5, ""});
    sim::add_raw_entry("C:\\", {"NOEXT", 0x01, 0, 0, 0, ""});
    sim::Result r = listing("*.*");
    const std::vector<std::string> expected = {
        "..|/| |0|0-0-0 0:0:0",
        "hidden.sys| | |3|1980-0-0 0:0:0",
        "mixed.exe|*| |5|1980-0-0 0:0:0",
        "noext| | |0|1980-0-0 0:0:0",
        "prog.exe|*| |4000000000|1994-3-5 14:7:30",
        "run.bat| | |12|1980-0-0 0:0:0",
        "tool.com|*| |7|1980-0-0 0:0:0",
        "tools.com|/| |0|2107-12-31 23:59:58",
        "folder_entries 8",
        "total_lines 2",
    };
    EXPECT_EQ(r.reports, expected);
}

// A program has "exe" or "com" after its first '.', wherever that stands.
TEST(ReadDirectory, ClassifiesProgramsByTheTextAfterTheFirstDot)
{
    struct Case {
        const char* name;
        char kind;
    };
    const std::vector<Case> cases = {
        {"ABCDEFGH.EXE", '*'}, {"A.COM", '*'},   {"ABCDE.COMX", '*'}, {"A.B.EXE", '*'},
        {"AB.XEXE", '*'},      {"EXE", ' '},     {"EXE.TXT", ' '},    {"ABCDEFGHEXE", ' '},
        {"ABCDEFGHIJ.C", ' '}, {"A.EX", ' '},    {"ABC.CO", ' '},     {"COM.", ' '},
    };
    for (const auto& c : cases) {
        sim::reset();
        sim::add_raw_entry("C:\\", {c.name, 0x20, 0, 0, 0, ""});
        sim::Result r = listing("*.*");
        ASSERT_GE(r.reports.size(), 2u) << c.name;
        std::string line = r.reports[1];
        ASSERT_NE(line.find('|'), std::string::npos) << c.name;
        EXPECT_EQ(line[line.find('|') + 1], c.kind) << c.name;
    }
}

TEST(ReadDirectory, StoresImpossibleDatesAsDecoded)
{
    sim::reset();
    // Month 15, day 0, hour 31, minute 63, a two-second count of 31.
    uint16_t date = static_cast<uint16_t>((14 << 9) | (15 << 5) | 0);
    uint16_t time = static_cast<uint16_t>((31 << 11) | (63 << 5) | 31);
    sim::add_raw_entry("C:\\", {"BAD.DAT", 0x20, date, time, 1, ""});
    sim::Result r = listing("*.*");
    ASSERT_GE(r.reports.size(), 2u);
    EXPECT_EQ(r.reports[1], "bad.dat| | |1|1994-15-0 31:63:62");
}

TEST(ReadDirectory, SkipsTheVolumeLabelAndDot)
{
    sim::reset();
    sim::set_volume_label('C', "MYDISK");
    sim::make_file("C:\\A.TXT");
    sim::make_dir("C:\\SUB");
    sim::make_file("C:\\SUB\\B.TXT");
    EXPECT_EQ(names_of(listing("*.*")), (std::vector<std::string>{"..", "a.txt", "sub"}));

    // In a subdirectory the system returns "." and ".."; only ".." is kept,
    // as the system gave it, and none is added.
    sim::set_current("C:\\SUB");
    sim::Result r = listing("*.*");
    EXPECT_EQ(names_of(r), (std::vector<std::string>{"..", "b.txt"}));
}

TEST(ReadDirectory, PatternsSelectAndDuplicatesStay)
{
    struct Case {
        const char* patterns;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"*.txt, *.doc", {"..", "a.doc", "b.txt"}},
        {"*.xyz", {".."}},
        {" , ,", {".."}},
        {"*.* *", {"..", "a.doc", "b.txt", "c.exe", "readme", "readme"}},
        {"*.txt *.txt", {"..", "b.txt", "b.txt"}},
        {"q:*.* *.exe", {"..", "c.exe"}},   // a drive that does not exist adds nothing
    };
    for (const auto& c : cases) {
        sim::reset();
        sim::make_file("C:\\README");
        sim::make_file("C:\\B.TXT");
        sim::make_file("C:\\A.DOC");
        sim::make_file("C:\\C.EXE");
        EXPECT_EQ(names_of(listing(c.patterns)), c.expected) << c.patterns;
    }
}

// Files named so that their display order is their creation order.
void make_numbered_files(int count)
{
    for (int i = 0; i < count; ++i) {
        char name[32];
        snprintf(name, sizeof name, "C:\\F%03d", i);
        sim::make_file(name);
    }
}

// The table holds MAX_ENTRIES entries, ".." always among them; a folder with
// more is counted to its end. Names are created from the top down, so the
// system returns the largest first and the table keeps the first it was
// given.
TEST(ReadDirectory, HoldsTheLimitWithDotDotAndCountsTheRest)
{
    const int limit = MAX_ENTRIES;
    struct Case {
        int files;
        bool late_dotdot;  // the system gives ".." after every file
        int expected_count;
        uint32_t folder_entries;
        int total_lines;
    };
    const std::vector<Case> cases = {
        {0, false, 1, 1, 1},
        {limit - 2, false, limit - 1, uint32_t(limit - 1), (limit - 2) / 6 + 1},
        {limit - 1, false, limit, uint32_t(limit), (limit - 1) / 6 + 1},     // at the limit
        {limit, false, limit, uint32_t(limit + 1), (limit - 1) / 6 + 1},     // one past it
        {limit + 300, false, limit, uint32_t(limit + 301), (limit - 1) / 6 + 1},
        {limit + 300, true, limit, uint32_t(limit + 301), (limit - 1) / 6 + 1},
    };
    for (const auto& c : cases) {
        sim::reset();
        for (int i = c.files - 1; i >= 0; --i) {
            char name[32];
            snprintf(name, sizeof name, "C:\\F%04d", i);
            sim::make_file(name);
        }
        // The system's own "..", dated, after all the files.
        if (c.late_dotdot) sim::add_raw_entry("C:\\", {"..", 0x10, sim::pack_date(1994, 3, 5), 0, 0, ""});
        sim::Result r = listing("*.*");
        std::vector<std::string> names = names_of(r);
        ASSERT_EQ(static_cast<int>(names.size()), c.expected_count) << c.files;
        EXPECT_EQ(r.reports.back(), "total_lines " + std::to_string(c.total_lines)) << c.files;
        std::string folder = "folder_entries " + std::to_string(c.folder_entries);
        if (c.folder_entries > uint32_t(c.expected_count)) folder += ", cut";
        EXPECT_EQ(r.reports[r.reports.size() - 2], folder) << c.files;
        ASSERT_EQ(names[0], "..") << c.files;
        EXPECT_EQ(r.reports[0], c.late_dotdot ? "..|/| |0|1994-3-5 0:0:0" : "..|/| |0|0-0-0 0:0:0") << c.files;
        // Sorted, and the files kept are the first ones returned.
        int first_file = c.files - (c.expected_count - 1);
        for (size_t i = 1, n = static_cast<size_t>(first_file); i < names.size(); ++i, ++n) {
            char expected[16];
            snprintf(expected, sizeof expected, "f%04d", static_cast<int>(n));
            ASSERT_EQ(names[i], expected) << c.files << " at " << i;
        }
    }
}

TEST(ReadDirectory, SortsByUnsignedBytesIgnoringKind)
{
    sim::reset();
    // Given in an order far from the sorted one.
    const std::vector<std::string> given = {
        "ZETA", "AB.TXT", "\x82\xA0.TXT", "A1", "AB", "-X", "ALPHA", "A.TXT", "~TILDE", "!BANG",
        "B", "\xB1KANA", "A", "(P)", "ABC.TXT", "AA",
    };
    for (size_t i = 0; i < given.size(); ++i) {
        sim::Entry e;
        e.name = given[i];
        e.attribute = (i % 3 == 0) ? 0x10 : 0x20;  // directories are not grouped
        sim::add_raw_entry("C:\\", e);
    }
    const std::vector<std::string> expected = {
        "!bang", "(p)", "-x", "..", "a", "a.txt", "a1", "aa", "ab", "ab.txt", "abc.txt", "alpha",
        "b", "zeta", "~tilde", "\x82\xA0.txt", "\xB1kana",
    };
    EXPECT_EQ(names_of(listing("*.*")), expected);
}

TEST(ReadDirectory, SortsEqualNamesAndNamesOfTwelveCharacters)
{
    sim::reset();
    const std::vector<std::string> given = {
        "ABCDEFGH.TXZ", "ABCDEFGH.TXT", "ABCDEFGH.TX", "ABCDEFGH.TXT", "ABCDEFGH", "ABCDEFGH.TXA",
    };
    for (const auto& name : given) sim::add_raw_entry("C:\\", {name, 0x20, 0, 0, 0, ""});
    const std::vector<std::string> expected = {
        "..", "abcdefgh", "abcdefgh.tx", "abcdefgh.txa", "abcdefgh.txt", "abcdefgh.txt", "abcdefgh.txz",
    };
    EXPECT_EQ(names_of(listing("*.*")), expected);
}

// A full table of names drawn from a few bytes each, with long runs of
// shared beginnings and duplicates, in the system's (random) order: the
// display order is the byte-wise order of the names.
TEST(ReadDirectory, SortsAFullTableOfRandomNames)
{
    sim::reset();
    const char alphabet[] = "ABZ09-_~\x81\xE0";
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    std::vector<std::string> expected = {".."};
    for (int i = 1; i < MAX_ENTRIES; ++i) {
        std::string name;
        size_t length = 1 + next() % 12;
        while (name.size() < length) {
            char c = alphabet[next() % (sizeof alphabet - 1)];
            // A lead byte goes with a trail byte, as a listed name holds it.
            if (static_cast<uint8_t>(c) >= 0x80 && name.size() + 2 > length) c = 'A';
            name += c;
            if (static_cast<uint8_t>(c) >= 0x80) name += '\x40';
        }
        sim::add_raw_entry("C:\\", {name, 0x20, 0, 0, 0, ""});
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<uint8_t>(x) < static_cast<uint8_t>(y);
        });
    });
    EXPECT_EQ(names_of(listing("*.*")), expected);
}

// The system often gives a folder's names in order (DOSBox does, and a
// disk keeps the order they were made in); "..", its own or added at the
// end, is listed where its bytes put it, after any name that sorts before
// it. Each order the sort meets, in a root and in a subfolder.
TEST(ReadDirectory, SortsNamesGivenInOrderOrNearly)
{
    std::vector<std::string> twenty;
    for (char c = 'A'; c < 'A' + 20; ++c) twenty.push_back(std::string("N") + c);
    std::vector<std::string> twenty_small = {".."};
    for (const auto& name : twenty) twenty_small.push_back("n" + std::string(1, static_cast<char>(name[1] + 0x20)));
    std::vector<std::string> reversed(twenty.rbegin(), twenty.rend());
    std::vector<std::string> one_late = twenty;
    std::rotate(one_late.begin() + 5, one_late.begin() + 6, one_late.end());
    struct Case {
        const char* what;
        bool subfolder;
        std::vector<std::string> given;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"in order", false, {"A", "B", "C"}, {"..", "a", "b", "c"}},
        {"in order", true, {"A", "B", "C"}, {"..", "a", "b", "c"}},
        {"names before ..", false, {"!X", "-Y", "A"}, {"!x", "-y", "..", "a"}},
        {"names before ..", true, {"!X", "A"}, {"!x", "..", "a"}},
        {"all before ..", false, {"!A", "#B"}, {"!a", "#b", ".."}},
        {"the last out of place", false, {"B", "C", "A"}, {"..", "a", "b", "c"}},
        {"the first out of place", true, {"C", "A", "B"}, {"..", "a", "b", "c"}},
        {"a pair swapped", false, {"A", "C", "B", "D"}, {"..", "a", "b", "c", "d"}},
        {"twenty in order", false, twenty, twenty_small},
        {"twenty in order", true, twenty, twenty_small},
        {"twenty reversed", false, reversed, twenty_small},
        {"twenty, one late", true, one_late, twenty_small},
    };
    for (const auto& c : cases) {
        sim::reset();
        const char* folder = "C:\\";
        if (c.subfolder) {
            sim::make_dir("C:\\SUB");
            folder = "C:\\SUB";
        }
        for (const auto& name : c.given) sim::add_raw_entry(folder, {name, 0x20, 0, 0, 0, ""});
        if (c.subfolder) sim::set_current("C:\\SUB");
        EXPECT_EQ(names_of(listing("*.*")), c.expected) << c.what << (c.subfolder ? " in a subfolder" : " in a root");
    }
}

// The system writes a name into its record up to the terminator and leaves
// what an earlier, longer name put after it: whatever follows the
// terminator is no part of the name, for the listing, its kind or its
// place.
TEST(ReadDirectory, TakesANameToItsTerminatorWhateverFollowsIt)
{
    using namespace std::string_literals;
    const std::vector<std::string> given = {
        "AB\0CDEFG.EXE"s, "ABCD\0\x82\xA0X.COM"s, "ABCDEFG\0\\a.C"s, "A.B\0EXE"s, "ABCDEFGHIJK\0"s,
        "AB\0A"s,           "ZZ.COM\0MMMM"s,         "ABCDEFGH.EX\0"s,  "ABC.DE\0\xFF\xFF"s,
    };
    sim::reset();
    for (const auto& name : given) sim::add_raw_entry("C:\\", {name, 0x20, 0, 0, 0, ""});
    const std::vector<std::string> expected = {
        "..|/| |0|0-0-0 0:0:0",
        "a.b| | |0|1980-0-0 0:0:0",
        "ab| | |0|1980-0-0 0:0:0",
        "ab| | |0|1980-0-0 0:0:0",
        "abc.de| | |0|1980-0-0 0:0:0",
        "abcd| | |0|1980-0-0 0:0:0",
        "abcdefg| | |0|1980-0-0 0:0:0",
        "abcdefgh.ex| | |0|1980-0-0 0:0:0",
        "abcdefghijk| | |0|1980-0-0 0:0:0",
        "zz.com|*| |0|1980-0-0 0:0:0",
        "folder_entries 10",
        "total_lines 2",
    };
    EXPECT_EQ(listing("*.*").reports, expected);
}

// A directory of mixed names, for the searches.
void search_fixture()
{
    sim::reset();
    const char* names[] = {"MAIN.TXT", "MAKE.BAT", "LIB", "ZOO", "ABC", "-FIRST", "M", "MAKEFILE"};
    for (const char* name : names) sim::make_file(std::string("C:\\") + name);
    make_numbered_files(30);
}

TEST(FindByName, FindsEveryListedNameAtItsPosition)
{
    search_fixture();
    sim::Result r = sim::run_function([] {
        set_patterns("*.*");
        columns = 6;
        read_directory();
        for (int16_t p = 0; p < entry_count(); ++p) {
            std::string path = std::string("c:/dir/") + entry_at(p)->name;
            if (find_by_name(path.c_str()) != p) sim::report("missed " + path);
        }
        sim::report("count " + std::to_string(entry_count()));
    });
    EXPECT_EQ(r.reports, (std::vector<std::string>{"count 39"}));
}

TEST(FindByName, ReturnsMinusOneForAbsentNames)
{
    search_fixture();
    struct Case {
        const char* path;
        int expected;
    };
    // Display order: -first, .., abc, f000..f029, lib, m, main.txt, ...
    const std::vector<Case> cases = {
        {"c:/src/lib", 33},
        {"-first", -1},       // no '/'
        {"c:/-first", 0},     // the first position is found
        {"a:/", -1},          // empty key
        {"c:/zoo", 38},       // the last position
        {"c:/nothere", -1},
        {"c:/LIB", -1},       // exact bytes: capitals match nothing
        {"c:/a", -1},         // before every name but some
        {"c:/zzzz", -1},      // after every name
        {"/", -1},
        {"c:/../lib", 33},    // only the last component counts
    };
    sim::Result r = sim::run_function([&] {
        set_patterns("*.*");
        columns = 6;
        read_directory();
        for (const auto& c : cases) sim::report(std::to_string(find_by_name(c.path)));
    });
    ASSERT_EQ(r.reports.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(r.reports[i], std::to_string(cases[i].expected)) << cases[i].path;
}

TEST(FindByName, SingleEntryAndEmptyTable)
{
    sim::reset();
    sim::Result r = sim::run_function([] {
        sim::report(std::to_string(find_by_name("c:/..")));  // before any read
        set_patterns("");
        columns = 6;
        read_directory();
        sim::report(std::to_string(find_by_name("c:/..")));
        sim::report(std::to_string(find_by_name("c:/a")));
        sim::report(std::to_string(find_by_name("c:/-")));
    });
    EXPECT_EQ(r.reports, (std::vector<std::string>{"-1", "0", "-1", "-1"}));
}

TEST(BestPrefixMatch, LongestCommonBeginningAndFirstOnTies)
{
    search_fixture();
    struct Case {
        const char* text;
        const char* expected;  // the name found, or "-1"
    };
    const std::vector<Case> cases = {
        {"ma", "main.txt"},        // a tie: the earlier in display order
        {"mak", "make.bat"},
        {"makefile.bak", "makefile"},
        {"main.txt", "main.txt"},
        {"abx", "abc"},            // the text need not be a prefix
        {"MAIN", "-1"},            // capitals match nothing
        {"q", "-1"},
        {"m", "m"},
        {"f01", "f010"},
        {"zoology", "zoo"},
        {"-", "-first"},
        {".", ".."},
    };
    sim::Result r = sim::run_function([&] {
        set_patterns("*.*");
        columns = 6;
        read_directory();
        for (const auto& c : cases) {
            int16_t p = best_prefix_match(c.text);
            sim::report(p < 0 ? std::to_string(p) : std::string(entry_at(p)->name));
        }
    });
    ASSERT_EQ(r.reports.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(r.reports[i], cases[i].expected) << cases[i].text;
}

TEST(CommonPrefixLength, CountsLeadingEqualBytes)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const std::vector<Case> cases = {
        {"abc", "abd", 2}, {"abc", "abc", 3}, {"", "abc", 0}, {"abc", "", 0},
        {"ab", "abc", 2},  {"abc", "ab", 2},  {"x", "y", 0},  {"\x82\xA0", "\x82\xA1", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(common_prefix_length(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(EntryTable, MarksAndPositionsPastTheEnd)
{
    search_fixture();
    sim::Result r = sim::run_function([] {
        set_patterns("*.*");
        columns = 6;
        read_directory();
        int16_t n = entry_count();
        sim::report(any_marked() ? "marked" : "none");
        entry_at(static_cast<int16_t>(n - 1))->mark = EntryMark::Marked;
        sim::report(any_marked() ? "marked" : "none");
        sim::report(entry_at(n) == nullptr ? "null" : "entry");
        sim::report(entry_at(MAX_ENTRIES) == nullptr ? "null" : "entry");
        // A re-read starts every entry unmarked.
        read_directory();
        sim::report(any_marked() ? "marked" : "none");
    });
    EXPECT_EQ(r.reports, (std::vector<std::string>{"none", "marked", "null", "null", "none"}));
}

}  // namespace
