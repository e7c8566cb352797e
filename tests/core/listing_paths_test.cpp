// Paths: normalisation, the directory test, the change of drive and
// directory, and the current directory as text.
#include <string.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/paths.h"
#include "platform/dos.h"
#include "shell/shell.h"
#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::flag_critical_error;

struct NormalizeCase {
    const char* what;
    std::string input;
    std::string expected;
};

TEST(NormalizePath, FoldsCapitalsAndBackslashesButNotShiftJis)
{
    const std::vector<NormalizeCase> cases = {
        {"dos path", "A:\\SRC\\MAIN.TXT", "a:/src/main.txt"},
        {"already normalised", "a:/src/main.txt", "a:/src/main.txt"},
        {"empty", "", ""},
        {"other bytes kept", "A~B_1-!#$.%&", "a~b_1-!#$.%&"},
        // 95 5C is one character whose trail byte is a backslash.
        {"trail byte 5Ch", "D\\\x95\x5C\\X", "d/\x95\x5C/x"},
        // 82 41 to 82 5A: trail bytes in the range of the capitals.
        {"trail byte capital", "\x82\x41Z\x82\x5A", "\x82\x41z\x82\x5A"},
        {"lead byte 9Fh", "\x9F\x5C" "A", "\x9F\x5C" "a"},
        {"lead byte E0h", "\xE0\x5C" "A", "\xE0\x5C" "a"},
        {"lead byte FCh", "\xFC\x4B" "K", "\xFC\x4B" "k"},
        // 80h, A0h to DFh (half-width kana) and FDh are single bytes.
        {"single-byte 80h", "\x80" "A", "\x80" "a"},
        {"half-width kana", "\xB1\\B", "\xB1/b"},
        {"single-byte FDh", "\xFD" "A", "\xFD" "a"},
        {"lead byte at the end", "AB\x81", "ab\x81"},
    };
    for (const auto& c : cases) {
        std::string buffer = c.input;
        normalize_path(&buffer[0]);
        EXPECT_EQ(buffer, c.expected) << c.what;
    }
}

// A name cut to its 12 bytes as the entry table takes it from a find
// record that may lack its terminator: a character that the cut splits
// keeps its first byte only, nothing past the limit is read into it.
TEST(NormalizeCopy, CutsAtTheLimitWithoutSplittingIntoTheRest)
{
    const std::vector<NormalizeCase> cases = {
        {"ASCII cut", "ABCDEFGHIJKLMN", "abcdefghijkl"},
        {"a lead byte last, its trail byte past the limit", "ABCDEFGHIJK\x81" "A", "abcdefghijk\x81"},
        {"a whole character last", "ABCDEFGHIJ\x81\x5C" "X", "abcdefghij\x81\x5C"},
        {"shorter than the limit", "A\\B", "a/b"},
        // Taken four bytes at a time: the capitals' neighbours stay.
        {"the letters' neighbours", "@AZ[`az{\x7F" "ABC", "@az[`az{\x7F" "abc"},
        {"a backslash in a group of four", "AB\\CDEFG", "ab/cdefg"},
        {"a trail byte in the capitals' range", "ABCDE\x82\x41" "FG", "abcde\x82\x41" "fg"},
        {"the terminator in a group", "ABCDEF", "abcdef"},
    };
    for (const auto& c : cases) {
        char out[16];
        memset(out, '#', sizeof out);
        int n = normalize_copy(out, c.input.c_str(), 12);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.expected) << c.what;
        EXPECT_EQ(out[n], '#') << c.what << ": nothing written past the copy";
    }
}

TEST(NormalizePath, LeadByteBeforeTerminatorEndsThePass)
{
    // The bytes after the terminator must stay as they are.
    char buffer[] = {'A', '\x81', '\0', 'Z', '\\', '\0'};
    normalize_path(buffer);
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_EQ(buffer[1], '\x81');
    EXPECT_EQ(buffer[3], 'Z');
    EXPECT_EQ(buffer[4], '\\');
}

void fixture()
{
    sim::reset();
    sim::make_dir("C:\\SRC\\LIB");
    sim::make_file("C:\\SRC\\MAIN.TXT", 10);
    sim::make_file("C:\\HIDDEN.SYS", 1, 0, 0, 0x02 | 0x04);
    sim::make_dir("D:\\TMP");
    sim::set_drive('D', sim::DriveState::Ready);
    sim::set_drive('B', sim::DriveState::NotReady);
    sim::set_current("D:\\TMP");
    sim::set_current("C:\\");
}

TEST(IsDirectory, BareDrivesDirectoriesFilesAndWildcards)
{
    struct Case {
        const char* path;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"b:", true},  {"b:/", true},      {"d:", true},        {"q:", true},
        {"c:/src", true}, {"c:/src/lib", true}, {"src", true},   {"C:\\SRC", true},
        {"c:/src/main.txt", false}, {"c:/hidden.sys", false}, {"c:/missing", false},
        {"*.*", false}, {"sr?", false}, {"c:/src/*", false}, {"", false},
        {"b:/x", false},
        // Roots as DOS users type them, none asking a drive; only a letter
        // before the colon names a drive.
        {"b:\\", true}, {"/", true}, {"\\", true}, {"B:\\", true},
        {"1:", false}, {"*:", false}, {"?:", false}, {":", false}, {"1:/", false},
    };
    fixture();
    sim::Result r = sim::run_function([&] {
        dos_set_critical_handler(flag_critical_error);
        for (const auto& c : cases) sim::report(is_directory(c.path) ? "true" : "false");
    });
    ASSERT_EQ(r.reports.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(r.reports[i], cases[i].expected ? "true" : "false") << cases[i].path;
    // Only "b:/x" asks drive B; the bare "b:" and "b:/" never touch it.
    EXPECT_EQ(r.critical_errors, 1);
}

TEST(ChangeDriveDir, SelectsTheNamedDriveOrStaysOnTheCurrentOne)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"d:/tmp", "D:\\TMP"},
        {"d:", "D:\\TMP"},      // the drive's own current directory
        {"D:/", "D:\\"},        // a capital drive letter selects its drive
        {"c:/src/lib", "C:\\SRC\\LIB"},
        {"src", "C:\\SRC"},     // relative, on the current drive
        {"/src/lib", "C:\\SRC\\LIB"},
        {"c:/missing", "C:\\"}, // refused: nothing changes
        {"e:/x", "C:\\"},       // no drive E
        {"1:/src", "C:\\"},
    };
    for (const auto& c : cases) {
        fixture();
        sim::Result r = sim::run_function([&] { change_drive_dir(c.path); });
        EXPECT_EQ(r.current, c.expected) << c.path;
    }
}

// Every drive changed gets back the directory it had before the first
// change; the drive current then is selected again only when asked for.
TEST(ChangeDriveDir, RestoreDriveDirsPutsBackEveryDriveChanged)
{
    for (bool with_drive : {false, true}) {
        fixture();
        sim::set_current("D:\\TMP");
        sim::set_current("C:\\SRC");
        sim::Result r = sim::run_function([&] {
            change_drive_dir("lib");
            change_drive_dir("d:/");
            change_drive_dir("c:/");
            change_drive_dir("d:/tmp");  // kept already: the first one counts
            change_drive_dir("d:/");
            restore_drive_dirs(with_drive);
        });
        EXPECT_EQ(r.drive_dirs, (std::vector<std::string>{"B:\\", "C:\\SRC", "D:\\TMP"})) << with_drive;
        EXPECT_EQ(r.current, with_drive ? "C:\\SRC" : "D:\\TMP") << with_drive;
    }
}

TEST(ChangeDriveDir, PathWithoutDriveLetterStaysOnTheCurrentDrive)
{
    fixture();
    sim::set_current("D:\\");
    sim::Result r = sim::run_function([] { change_drive_dir("tmp"); });
    EXPECT_EQ(r.current, "D:\\TMP");
}

TEST(GetCurrentDir, GivesTheNormalisedDriveAndDirectory)
{
    struct Case {
        const char* current;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"C:\\", "c:/"},
        {"C:\\SRC", "c:/src"},
        {"C:\\SRC\\LIB", "c:/src/lib"},
        {"D:\\TMP", "d:/tmp"},
    };
    for (const auto& c : cases) {
        fixture();
        sim::set_current(c.current);
        sim::Result r = sim::run_function([] {
            char buffer[PATH_SIZE] = "old";
            get_current_dir(buffer);
            sim::report(buffer);
        });
        ASSERT_EQ(r.reports.size(), 1u);
        EXPECT_EQ(r.reports[0], c.expected) << c.current;
    }
}

TEST(GetCurrentDir, DeepestDirectoryStaysWithinTheBuffer)
{
    // Seven levels of eight characters: 63 bytes below the root, the most
    // DOS can hold.
    sim::reset();
    std::string path = "C:";
    for (int i = 0; i < 7; ++i) path += "\\LEVEL" + std::to_string(10 + i);
    sim::make_dir(path);
    sim::set_current(path);
    sim::Result r = sim::run_function([] {
        char buffer[PATH_SIZE + 16];
        for (char& c : buffer) c = '#';
        buffer[0] = '\0';
        get_current_dir(buffer);
        sim::report(buffer);
        std::string tail(buffer + PATH_SIZE, buffer + sizeof buffer);
        sim::report(tail);
    });
    ASSERT_EQ(r.reports.size(), 2u);
    EXPECT_EQ(r.reports[0], "c:/level10/level11/level12/level13/level14/level15/level16");
    EXPECT_EQ(r.reports[1], std::string(16, '#'));
}

}  // namespace
