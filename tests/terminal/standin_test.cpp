// The host stand-in's services as the core receives them (names, find
// records, directories, drives, files) and the command lines the host
// shell receives. Each test works in a fresh folder /tmp/zoXXXXXX.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/posix/standin.h"

namespace {

std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    return text;
}

std::string current_dir(int drive = 0)
{
    char buffer[64] = "unchanged";
    if (!dos_current_dir(drive, buffer)) return "<fails>";
    return buffer;
}

std::string host_cwd()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

time_t local_time(int year, int month, int day, int hour, int minute, int second)
{
    struct tm when = {};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;
    return mktime(&when);
}

class Standin : public testing::Test {
protected:
    std::string root;      // the test's host folder
    std::string dos_root;  // its DOS form, "TMP\ZO...."

    void SetUp() override
    {
        char name[] = "/tmp/zoXXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        dos_root = "TMP\\" + upper(root.substr(5));
        ASSERT_EQ(chdir(root.c_str()), 0);
        setenv("PWD", root.c_str(), 1);
        for (const char* name : {"ZO_DRIVE_D", "COMSPEC", "ZO_LASTDIR"}) unsetenv(name);
        standin::init_drives();
    }

    void TearDown() override
    {
        if (chdir("/") != 0) return;
        std::string command = "chmod -R u+rwx '" + root + "' && rm -rf '" + root + "'";
        if (system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << root;
    }

    std::string at(const std::string& name) const { return root + "/" + name; }
    void file(const std::string& name, const std::string& content = "") { write_text(at(name), content); }
    void folder(const std::string& name) { ASSERT_EQ(mkdir(at(name).c_str(), 0755), 0) << name; }

    // Every record the search hands out for PATTERN.
    std::vector<FindRecord> find_all(const std::string& pattern, uint8_t attributes = 0xFF)
    {
        std::vector<FindRecord> found;
        FindRecord record;
        if (!dos_find_first(pattern.c_str(), attributes, &record)) return found;
        do {
            found.push_back(record);
        } while (found.size() < 10000 && dos_find_next(&record));
        return found;
    }

    std::set<std::string> names(const std::string& pattern, uint8_t attributes = 0xFF)
    {
        std::set<std::string> result;
        for (const FindRecord& record : find_all(pattern, attributes)) result.insert(record.name);
        return result;
    }

    FindRecord record_of(const std::string& pattern)
    {
        std::vector<FindRecord> found = find_all(pattern);
        EXPECT_EQ(found.size(), 1u) << pattern;
        return found.empty() ? FindRecord() : found[0];
    }
};

TEST_F(Standin, ListsEveryHostNameUnderASafeDosName)
{
    struct {
        const char* host;
        const char* dos;
    } cases[] = {
        {"a.txt", "A.TXT"},
        {"ReadMe.TXT", "README.TXT"},
        {"Makefile", "MAKEFILE"},
        {"und_s-1.c", "UND_S-1.C"},
        {"a very long name.txt", "AVERYL~1.TXT"},
        {"$(touch x)", "TOUCHX~1"},
        {"it's;here", "ITSHER~1"},
        {"x`y`", "XY~1"},
        {"new\nline", "NEWLIN~1"},
        {".bashrc", "BASHRC~1"},
        {"-rf", "_RF~1"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {"page.html", "PAGE~1.HTM"},
        {"()", "_~1"},
        {"caf\xc3\xa9.txt", "CAF~1.TXT"},
        {"longname1.txt", "LONGNA~1.TXT"},
        {"longname2.txt", "LONGNA~2.TXT"},
        {"A.b", "A.B"},   // two spellings of one DOS name: the second gets an alias
        {"a.B", "A~1.B"},
    };
    std::set<std::string> expected = {".", ".."};
    for (const auto& entry : cases) {
        file(entry.host, "x");
        expected.insert(entry.dos);
    }
    std::vector<standin::Name> listed;
    ASSERT_TRUE(standin::folder_names(root, listed));
    for (const auto& entry : cases) {
        bool seen = false;
        for (const standin::Name& name : listed)
            if (name.host == entry.host) {
                EXPECT_EQ(name.dos, entry.dos) << "host name " << entry.host;
                seen = true;
            }
        EXPECT_TRUE(seen) << entry.host;
    }
    // What the core receives: only these names, each one inert in a command
    // line (no shell syntax, no leading '-' to pass for an option).
    std::set<std::string> found = names("*.*");
    EXPECT_EQ(found, expected);
    for (const std::string& name : found) {
        if (name == "." || name == "..") continue;
        EXPECT_NE(name[0], '-') << name;
        EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-~."), std::string::npos)
            << name;
    }
}

TEST_F(Standin, AnAliasKeepsNamingItsEntry)
{
    file("longname2.txt", "two");
    EXPECT_EQ(names("*.txt"), (std::set<std::string>{"LONGNA~1.TXT"}));
    file("longname1.txt", "one");  // sorts first, but the alias handed out stays
    EXPECT_EQ(names("*.txt"), (std::set<std::string>{"LONGNA~1.TXT", "LONGNA~2.TXT"}));
    for (auto [alias, content] : {std::pair{"longna~1.txt", "two"}, {"LONGNA~2.TXT", "one"}}) {
        int handle = dos_open(alias);
        ASSERT_GE(handle, 0) << alias;
        char buffer[16] = {};
        EXPECT_EQ(dos_read(handle, buffer, sizeof buffer - 1), 3);
        EXPECT_STREQ(buffer, content) << alias;
        dos_close(handle);
    }
}

TEST_F(Standin, WildcardsMatchAsOnDos)
{
    folder("w");
    folder("w/sub");
    for (const char* name : {"a.txt", "AB.TXT", "Makefile", "readme.md", "abcdefgh.txt"}) file(std::string("w/") + name);
    using Names = std::set<std::string>;
    struct {
        const char* pattern;
        Names expected;
    } cases[] = {
        {"w/*.*", {".", "..", "A.TXT", "AB.TXT", "MAKEFILE", "README.MD", "SUB", "ABCDEFGH.TXT"}},
        {"w/*", {".", "..", "MAKEFILE", "SUB"}},  // "*" alone: names without extension
        {"w/*.txt", {"A.TXT", "AB.TXT", "ABCDEFGH.TXT"}},
        {"w/?.TXT", {"A.TXT"}},
        {"w/a*", {}},
        {"w/a*.*", {"A.TXT", "AB.TXT", "ABCDEFGH.TXT"}},
        {"w/ab*.t", {}},
        {"w/abcdefghij.txt", {"ABCDEFGH.TXT"}},  // DOS reads 8 and 3 characters
        {"w/READ*.M*", {"README.MD"}},
        {"w\\mak?f*", {"MAKEFILE"}},
        {"w/SuB", {"SUB"}},
        {"W/MAKEFILE", {"MAKEFILE"}},
        {"w/missing", {}},
        {"w/.", {"."}},
        {"w/..", {".."}},
        {"w/", {}},
        {"w/s*/*.*", {}},  // no wildcards in the folder part
        {"nowhere/*.*", {}},
        {"w/a.txt/*.*", {}},
    };
    for (const auto& entry : cases) EXPECT_EQ(names(entry.pattern), entry.expected) << entry.pattern;
}

TEST_F(Standin, FindRecordsCarryDosAttributesDatesAndSizes)
{
    folder("sub");
    file("data.bin", std::string(1234, 'x'));
    file(".hidden", "h");
    file("ro.txt", "r");
    file("old.txt", "o");
    file("huge.bin");
    chmod(at("ro.txt").c_str(), 0444);
    struct utimbuf when = {local_time(2024, 3, 5, 13, 45, 58), local_time(2024, 3, 5, 13, 45, 58)};
    utime(at("data.bin").c_str(), &when);
    struct utimbuf early = {local_time(1975, 6, 1, 12, 0, 0), local_time(1975, 6, 1, 12, 0, 0)};
    utime(at("old.txt").c_str(), &early);
    ASSERT_EQ(truncate(at("huge.bin").c_str(), 5LL << 30), 0);

    FindRecord data = record_of("DATA.BIN");
    EXPECT_STREQ(data.name, "DATA.BIN");
    EXPECT_EQ(data.size, 1234u);
    EXPECT_EQ(data.attribute, ATTR_ARCHIVE);
    EXPECT_EQ(data.date, (44 << 9) | (3 << 5) | 5);
    EXPECT_EQ(data.time, (13 << 11) | (45 << 5) | 29);

    FindRecord old = record_of("old.txt");
    EXPECT_EQ(old.date, (0 << 9) | (1 << 5) | 1) << "before 1980: the first day DOS has";
    EXPECT_EQ(old.time, 0);

    EXPECT_EQ(record_of("huge.bin").size, 0xFFFFFFFFu);
    EXPECT_EQ(record_of("ro.txt").attribute, ATTR_ARCHIVE | ATTR_READONLY);
    EXPECT_EQ(record_of("hidden~1").attribute, ATTR_ARCHIVE | ATTR_HIDDEN);
    FindRecord sub = record_of("sub");
    EXPECT_EQ(sub.attribute, ATTR_DIRECTORY);
    EXPECT_EQ(sub.size, 0u);

    // Directories and hidden files only when the search asks for them.
    EXPECT_EQ(names("*.*", 0x00), (std::set<std::string>{"DATA.BIN", "RO.TXT", "OLD.TXT", "HUGE.BIN"}));
    EXPECT_EQ(names("*.*", ATTR_DIRECTORY).count("SUB"), 1u);
    EXPECT_EQ(names("*.*", ATTR_DIRECTORY).count("HIDDEN~1"), 0u);
    EXPECT_EQ(names("*.*", 0x37).size(), 8u);  // with "." and ".."

    // A record the search never handed out continues nothing.
    FindRecord stranger = {};
    EXPECT_FALSE(dos_find_next(&stranger));
    FindRecord last;
    ASSERT_TRUE(dos_find_first("sub", 0x37, &last));
    EXPECT_FALSE(dos_find_next(&last));
}

// A folder large enough to be looked up ahead by threads: every record
// carries its own entry's facts, also with two searches of it stepping in
// turns, and a link to nothing is still listed.
TEST_F(Standin, ALargeFolderHandsOutEachEntrysOwnFacts)
{
    const int files = 700;
    for (int i = 0; i < files; ++i) {
        char name[16];
        snprintf(name, sizeof name, "f%04d.dat", i);
        if (i % 50 == 0)
            folder(name);
        else
            file(name, std::string(static_cast<size_t>(i), 'x'));
    }
    ASSERT_EQ(symlink(at("nowhere").c_str(), at("gone.lnk").c_str()), 0);

    auto check = [&](const FindRecord& record) {
        std::string name = record.name;
        if (name == "GONE.LNK" || name == "." || name == "..") return;
        ASSERT_EQ(name.size(), 9u) << name;
        int i = std::stoi(name.substr(1, 4));
        if (i % 50 == 0) {
            EXPECT_EQ(record.attribute, ATTR_DIRECTORY) << name;
        } else {
            EXPECT_EQ(record.attribute, ATTR_ARCHIVE) << name;
            EXPECT_EQ(record.size, static_cast<uint32_t>(i)) << name;
        }
    };
    std::vector<FindRecord> all = find_all("*.*", 0x37);
    EXPECT_EQ(all.size(), static_cast<size_t>(files + 3));  // with the link, "." and ".."
    for (const FindRecord& record : all) check(record);

    FindRecord a, b;
    ASSERT_TRUE(dos_find_first("*.*", 0x37, &a));
    ASSERT_TRUE(dos_find_first("F*.DAT", 0x37, &b));
    std::set<std::string> seen_a{a.name}, seen_b{b.name};
    bool more_a = true, more_b = true;
    while (more_a || more_b) {
        if (more_a && (more_a = dos_find_next(&a))) {
            check(a);
            seen_a.insert(a.name);
        }
        if (more_b && (more_b = dos_find_next(&b))) {
            check(b);
            seen_b.insert(b.name);
        }
    }
    EXPECT_EQ(seen_a.size(), static_cast<size_t>(files + 3));
    EXPECT_EQ(seen_b.size(), static_cast<size_t>(files));
}

TEST_F(Standin, DirectoriesChangeByDosNames)
{
    folder("src");
    folder("Sub Dir");
    folder("Sub Dir/Inner");
    file("plain.txt");
    EXPECT_EQ(current_dir(), dos_root);
    EXPECT_EQ(dos_current_drive(), standin::DRIVE_C);

    struct {
        std::string path;
        bool changes;
        std::string dos;   // the current directory afterwards
        std::string host;  // the host's working directory afterwards
    } steps[] = {
        {"src", true, dos_root + "\\SRC", root + "/src"},
        {"..", true, dos_root, root},
        {"SUBDIR~1/inner", true, dos_root + "\\SUBDIR~1\\INNER", root + "/Sub Dir/Inner"},
        {"..\\..\\SRC", true, dos_root + "\\SRC", root + "/src"},
        {"nope", false, dos_root + "\\SRC", root + "/src"},
        {"../plain.txt", false, dos_root + "\\SRC", root + "/src"},
        {"../*", false, dos_root + "\\SRC", root + "/src"},
        {"", false, dos_root + "\\SRC", root + "/src"},
        {"c:/", true, "", "/"},
        {"..", false, "", "/"},
        {"C:" + root + "/sub dir", true, dos_root + "\\SUBDIR~1", root + "/Sub Dir"},
        {"c:/" + dos_root, true, dos_root, root},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(dos_change_dir(step.path.c_str()), step.changes) << step.path;
        EXPECT_EQ(current_dir(), step.dos) << step.path;
        EXPECT_EQ(host_cwd(), step.host) << step.path;
    }

    uint16_t attributes = 0;
    EXPECT_TRUE(dos_get_attributes("PLAIN.TXT", &attributes));
    EXPECT_EQ(attributes, ATTR_ARCHIVE);
    EXPECT_TRUE(dos_get_attributes("subdir~1", &attributes));
    EXPECT_EQ(attributes, ATTR_DIRECTORY);
    EXPECT_TRUE(dos_get_attributes("c:/", &attributes));
    EXPECT_EQ(attributes, ATTR_DIRECTORY);
    EXPECT_FALSE(dos_get_attributes("missing", &attributes));
    EXPECT_FALSE(dos_get_attributes("*.txt", &attributes));
}

TEST_F(Standin, TheCurrentDirectoryStaysWithinWhatDosHolds)
{
    // 63 characters is the longest current directory DOS reports.
    std::string path = root;
    std::string dos = dos_root;
    while (dos.size() + 9 <= 63) {
        path += "/dddddddd";
        dos += "\\DDDDDDDD";
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    }
    ASSERT_TRUE(dos_change_dir(("c:" + path).c_str()));
    EXPECT_EQ(current_dir(), dos);
    ASSERT_EQ(mkdir((path + "/eeeeeeee").c_str(), 0755), 0);
    EXPECT_FALSE(dos_change_dir("eeeeeeee"));
    EXPECT_EQ(current_dir(), dos);
    EXPECT_EQ(host_cwd(), path);
}

TEST_F(Standin, DrivesMapToHostFoldersAndKeepTheirOwnDirectory)
{
    folder("d");
    folder("d/x");
    folder("d/x/y");
    file("d/f.txt");
    setenv("ZO_DRIVE_D", at("d").c_str(), 1);

    dos_select_drive(4);  // E: names no drive
    EXPECT_EQ(dos_current_drive(), standin::DRIVE_C);
    EXPECT_EQ(current_dir(5), "<fails>");
    EXPECT_EQ(names("e:*.*"), std::set<std::string>());

    EXPECT_EQ(names("d:*.*"), (std::set<std::string>{"F.TXT", "X"}));  // a root: no "." nor ".."
    EXPECT_EQ(names("D:/X/*.*"), (std::set<std::string>{".", "..", "Y"}));
    EXPECT_TRUE(dos_change_dir("d:/x"));
    EXPECT_EQ(dos_current_drive(), standin::DRIVE_C);
    EXPECT_EQ(current_dir(4), "X");
    EXPECT_EQ(current_dir(), dos_root);
    EXPECT_EQ(host_cwd(), root);
    EXPECT_EQ(names("d:*.*"), (std::set<std::string>{".", "..", "Y"}));

    dos_select_drive(3);
    EXPECT_EQ(dos_current_drive(), 3);
    EXPECT_EQ(current_dir(), "X");
    EXPECT_EQ(host_cwd(), at("d/x"));
    EXPECT_TRUE(dos_change_dir(".."));
    EXPECT_EQ(current_dir(), "");
    EXPECT_FALSE(dos_change_dir(".."));  // the drive's root is as far as it goes
    EXPECT_EQ(host_cwd(), at("d"));
    EXPECT_TRUE(dos_change_dir("c:.."));
    EXPECT_EQ(current_dir(3), "TMP");

    dos_select_drive(2);
    EXPECT_EQ(host_cwd(), "/tmp");
}

TEST_F(Standin, OpensOnlyRegularFilesAndNeverWaitsOnAPipe)
{
    file("Config", "key=value\n");
    folder("dir");
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0644), 0);
    int handle = dos_open("config");
    ASSERT_GE(handle, 0);
    char buffer[32] = {};
    EXPECT_EQ(dos_read(handle, buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "key=value\n");
    EXPECT_EQ(dos_read(handle, buffer, sizeof buffer), 0);
    dos_close(handle);
    for (const char* path : {"dir", "pipe", "missing", "c:/", "*.*"}) EXPECT_EQ(dos_open(path), -1) << path;
}

TEST_F(Standin, CommandLinesNameTheHostFiles)
{
    for (const char* name : {"ReadMe.TXT", "a very long name.txt", "$(touch x)", "-rf", "plain.txt", "it's"})
        file(name);
    folder("Sub Dir");
    file("Sub Dir/Inner.txt");
    folder("d");
    setenv("ZO_DRIVE_D", at("d").c_str(), 1);
    struct {
        const char* line;
        std::string host;
    } cases[] = {
        {"cat readme.txt ", "cat 'ReadMe.TXT' "},
        {"cat plain.txt ", "cat plain.txt "},
        {"rm averyl~1.txt touchx~1 _rf~1 its~1 ", "rm 'a very long name.txt' '$(touch x)' './-rf' 'it'\\''s' "},
        {"cat subdir~1/inner.txt", "cat 'Sub Dir/Inner.txt'"},
        {"ls subdir~1/", "ls 'Sub Dir/'"},
        {"echo -rf", "echo -rf"},            // typed options stay options
        {"less readme.txt", "less 'ReadMe.TXT'"},  // a bare command is the shell's to find
        {"readme.txt x", "'./ReadMe.TXT' x"},     // a listed file is run as itself
        {"plain.txt", "'./plain.txt'"},
        {"averyl~1.txt -x", "'./a very long name.txt' -x"},
        {"subdir~1 x", "subdir~1 x"},            // a folder is no command
        {"x; plain.txt && a|averyl~1.txt", "x; './plain.txt' && a|'./a very long name.txt'"},
        {"x | averyl~1.txt", "x | './a very long name.txt'"},
        {"cp plain.txt c:/tmp", "cp plain.txt '/tmp'"},
        {"cp plain.txt d:/new/name", "cp plain.txt '" + at("d") + "/new/name'"},
        {"mv plain.txt d:", "mv plain.txt '" + at("d") + "'"},
        {"c:/bin/echo hi", "'/bin/echo' hi"},
        {"ls x:/foo", "ls x:/foo"},          // no drive X
        {"grep x *.txt", "grep x *.txt"},
        {"cat \treadme.txt  ", "cat \t'ReadMe.TXT'  "},
        {"", ""},
    };
    for (const auto& entry : cases) EXPECT_EQ(standin::host_command_line(entry.line), entry.host) << entry.line;
}

// The shell's operators end a word as blanks do, so a name, a drive word
// or the home directory next to one is rewritten and quoted alone; quoted
// and escaped text reaches the shell as typed.
TEST_F(Standin, OperatorsEndWords)
{
    file("a very long name.txt");
    file("ReadMe.TXT");
    folder("My Home");
    folder("Sub Dir");
    file("Sub Dir/Inner.txt");
    std::string lower = root;  // zo keeps HOME in small letters
    for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    const std::string home = lower + "/my home";
    const std::string host_home = "'" + at("My Home") + "'";
    setenv("HOME", home.c_str(), 1);
    struct {
        std::string line;
        std::string host;
    } cases[] = {
        {"ls -d " + home + "; echo hi", "ls -d " + host_home + "; echo hi"},
        {"ls c:/tmp|wc -l", "ls '/tmp'|wc -l"},
        {"cd " + home + "&&pwd", "cd " + host_home + "&&pwd"},
        {"echo " + home + "/x; ls -d " + home, "echo '" + at("My Home") + "/x'; ls -d " + host_home},
        {"wc -c averyl~1.txt|cat", "wc -c 'a very long name.txt'|cat"},
        {"wc -c <averyl~1.txt", "wc -c <'a very long name.txt'"},
        {"echo readme.txt>out", "echo 'ReadMe.TXT'>out"},
        {"(cd subdir~1&&ls)", "(cd 'Sub Dir'&&ls)"},
        {"x;averyl~1.txt", "x;'./a very long name.txt'"},   // a command after ';'
        {"<averyl~1.txt cat", "<'a very long name.txt' cat"},  // a redirection's file is no command
        {"echo averyl~1.txt\nreadme.txt", "echo 'a very long name.txt'\n'./ReadMe.TXT'"},
        {"echo 'averyl~1.txt;x' \"readme.txt\" a'b c'", "echo 'averyl~1.txt;x' \"readme.txt\" a'b c'"},
        {"echo readme.txt\\;", "echo readme.txt\\;"},   // an escaped operator: as typed
        {"find . -exec rm {} \\;", "find . -exec rm {} \\;"},
        {"echo 'open; readme.txt", "echo 'open; readme.txt"},  // a quote never closed
        {"cat " + home + "/'n.txt'", "cat " + host_home + "/'n.txt'"},
        // The home directory zo put in inside quotes is quoted on its own.
        {"echo \"see " + home + "/x\"", "echo \"see \"" + host_home + "\"/x\""},
        {"echo 'see " + home + "'", "echo 'see '" + host_home + "''"},
        // A comment ends at the line end, whatever quotes it holds.
        {"echo hi #\"open " + home + "\nls " + home, "echo hi #\"open ~\nls " + host_home},
        // A backquote ends at the next backquote, whatever it holds: then a
        // stray ')' ends the word, and '#' begins a comment.
        {"echo `echo $(`) # " + home, "echo `echo $(`) # ~"},
        {"echo `ls " + home + "`", "echo `ls " + host_home + "`"},
        {"ls a\\ readme.txt", "ls a\\ readme.txt"},  // an escaped blank: one word, as typed
        {"cat subdir~1\\inner.txt", "cat 'Sub Dir/Inner.txt'"},  // a DOS path's backslash
    };
    for (const auto& c : cases) EXPECT_EQ(standin::host_command_line(c.line), c.host) << c.line;
    unsetenv("HOME");
}

// Words with a drive letter and a wildcard, and the home directory that
// zo put in for '~': the host folder quoted whatever it holds, the
// wildcard part left for the shell to expand.
TEST_F(Standin, HostFoldersStayOneQuotedWord)
{
    folder("My Home");
    folder("$(touch made)");
    folder("d");
    file("d/a.txt", "A\n");
    file("d/b.txt", "B\n");
    file("My Home/n.txt", "N\n");
    file("$(touch made)/x.txt", "X\n");
    setenv("ZO_DRIVE_D", at("d").c_str(), 1);
    std::string lower = root;  // zo keeps HOME in small letters
    for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    const std::string home = lower + "/my home";
    const std::string odd = lower + "/$(touch made)";
    struct {
        std::string home;
        std::string line;
        std::string host;
    } cases[] = {
        {home, "cat " + home + "/n.txt", "cat '" + at("My Home") + "/n.txt'"},
        {home, "cd " + home, "cd '" + at("My Home") + "'"},
        {home, home + "/x.com a", "'" + at("My Home") + "/x.com' a"},
        {home, "ls " + home + "/*.txt", "ls '" + at("My Home") + "/'*.txt"},
        {home, "cp a " + home + "x", "cp a '" + root + "/my homex'"},  // '~x' typed: still one word
        {odd, "cat " + odd + "/x.txt", "cat '" + at("$(touch made)") + "/x.txt'"},
        {home, "cat d:*.txt", "cat '" + at("d") + "/'*.txt"},
        {home, "cat d:/*.*", "cat '" + at("d") + "/'*"},
        {home, "ls c:" + lower + "/touchm~1/*.t?t", "ls '" + at("$(touch made)") + "/'*.t?t"},
        {home, "ls c:" + lower + "/d*/a.txt", "ls '" + root + "/d'*/a.txt"},
        {home, "ls " + home + "*", "ls '" + at("My Home") + "'*"},  // '~*'
        {odd, "cat " + odd + "/x.txt/y", "cat '" + odd + "/x.txt/y'"},  // no host path: as typed
        {odd, "cat " + odd + "/*.txt", "cat '" + at("$(touch made)") + "/'*.txt"},
    };
    for (const auto& c : cases) {
        setenv("HOME", c.home.c_str(), 1);
        EXPECT_EQ(standin::host_command_line(c.line), c.host) << c.line;
    }
    // Run: the shell expands the wildcard part, and nothing in a folder name acts.
    setenv("HOME", odd.c_str(), 1);
    dos_run_interpreter(("cat d:*.txt " + odd + "/x.txt > out.txt").c_str(), false);
    EXPECT_EQ(read_text(at("out.txt")), "A\nB\nX\n");
    EXPECT_NE(access(at("made").c_str(), F_OK), 0);
    unsetenv("HOME");
}

TEST_F(Standin, NamesWithShellSyntaxRunNothing)
{
    const char* hostile[] = {"$(touch made1)", "`touch made2`", "a;touch made3", "q'uote", "x && touch made4"};
    for (const char* name : hostile) file(name, "data\n");
    std::string line = "rm";
    for (const std::string& name : names("*.*"))
        if (name != "." && name != "..") line += " " + name;
    line += " ";
    dos_run_interpreter(("cat" + line.substr(2) + "> listing.out").c_str(), true);
    EXPECT_EQ(read_text(at("listing.out")), "data\ndata\ndata\ndata\ndata\n");
    dos_run_interpreter(line.c_str(), true);
    std::vector<standin::Name> left;
    ASSERT_TRUE(standin::folder_names(root, left));
    ASSERT_EQ(left.size(), 1u);  // everything removed, nothing made: only the listing is there
    EXPECT_EQ(left[0].host, "listing.out");
}

TEST_F(Standin, TheInterpreterReceivesTheLineHomeAndDirectory)
{
    folder("Home");
    folder("work");
    write_text(at("record.sh"),
               "#!/bin/sh\n{ printf '%s\\n' \"$#\" \"$@\"; printf 'HOME=%s\\nPWD=%s\\n' \"$HOME\" \"$(pwd)\"; }"
               " >> \"$RECORD\"\n");
    chmod(at("record.sh").c_str(), 0755);
    setenv("RECORD", at("record.out").c_str(), 1);
    setenv("HOME", at("Home").c_str(), 1);
    // zo normalises HOME in place: small letters; the commands get the host folder.
    for (char* c = dos_getenv("HOME"); *c != '\0'; ++c)
        if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c + 0x20);
    std::string comspec = "c:" + root + "/RECORD.SH";
    setenv("COMSPEC", comspec.c_str(), 1);
    ASSERT_TRUE(dos_change_dir("work"));
    dos_run_interpreter("echo one two", true);
    dos_run_interpreter("", true);
    EXPECT_EQ(read_text(at("record.out")),
              "2\n-c\necho one two\nHOME=" + at("Home") + "\nPWD=" + at("work") + "\n" +
              "0\nHOME=" + at("Home") + "\nPWD=" + at("work") + "\n");

    unsetenv("COMSPEC");  // then /bin/sh
    dos_run_interpreter("echo $0 > shell.out", true);
    EXPECT_EQ(read_text(at("work/shell.out")), "/bin/sh\n");
}

TEST_F(Standin, ExitWritesTheLastDirectoryAndTheStatus)
{
    folder("Sub Dir");
    struct {
        bool with_file;
        int status;
        int expected;
    } cases[] = {{true, 0, 0}, {true, -1, 255}, {false, 255, 255}};
    for (const auto& entry : cases) {
        std::string last = at("last.txt");
        unlink(last.c_str());
        pid_t child = fork();
        if (child == 0) {
            if (entry.with_file) setenv("ZO_LASTDIR", last.c_str(), 1);
            dos_change_dir("subdir~1");
            dos_exit(entry.status);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), entry.expected);
        if (entry.with_file)
            EXPECT_EQ(read_text(last), at("Sub Dir"));
        else
            EXPECT_NE(access(last.c_str(), F_OK), 0);
    }
}

// ---- Aliases kept for the whole run; folders read again when changed ----

// The DOS name of each host name of the test's folder, as listed now.
std::map<std::string, std::string> listed_names(const std::string& folder)
{
    std::vector<standin::Name> names;
    EXPECT_TRUE(standin::folder_names(folder, names));
    std::map<std::string, std::string> result;
    for (const standin::Name& name : names) result[name.host] = name.dos;
    return result;
}

TEST_F(Standin, ADosNameNeverPassesToAnotherHostName)
{
    file("a b", "old");
    file("readme.txt", "old");
    EXPECT_EQ(names("*.*"), (std::set<std::string>{".", "..", "AB~1", "README.TXT"}));
    // Swapped between the listing and a command: names of the same DOS form
    // take the old ones' places on the host.
    ASSERT_EQ(unlink(at("a b").c_str()), 0);
    ASSERT_EQ(unlink(at("readme.txt").c_str()), 0);
    file("a+b", "new");
    file("README.TXT", "new");
    EXPECT_EQ(listed_names(root), (std::map<std::string, std::string>{{"README.TXT", "README~1.TXT"},
                                                                      {"a+b", "AB~2"}}));
    // A command on the names the user saw acts on nothing else.
    EXPECT_EQ(standin::host_command_line("rm ab~1 readme.txt"), "rm 'a b' readme.txt");
    dos_run_interpreter("rm ab~1 readme.txt 2>/dev/null", true);
    EXPECT_EQ(read_text(at("a+b")), "new");
    EXPECT_EQ(read_text(at("README.TXT")), "new");
    EXPECT_LT(dos_open("ab~1"), 0);
    // A name that comes back has its DOS name again.
    file("a b", "back");
    EXPECT_EQ(names("*.*"), (std::set<std::string>{".", "..", "AB~1", "AB~2", "README~1.TXT"}));
    int handle = dos_open("ab~1");
    ASSERT_GE(handle, 0);
    char buffer[8] = {};
    EXPECT_EQ(dos_read(handle, buffer, sizeof buffer - 1), 4);
    EXPECT_STREQ(buffer, "back");
    dos_close(handle);
}

// Two host names that differ only in case: a word typed as one of them
// names that file, whatever the listing calls it; read together, the one
// already in small letters is listed under the plain name.
TEST_F(Standin, CaseTwinsNameTheirOwnFiles)
{
    file("README", "upper");
    file("readme", "lower");
    EXPECT_EQ(listed_names(root), (std::map<std::string, std::string>{{"README", "README~1"}, {"readme", "README"}}));
    struct {
        const char* line;
        std::string host;
    } cases[] = {
        {"cat README", "cat README"},
        {"cat readme", "cat readme"},
        {"cat readme~1 ", "cat 'README' "},  // the listing's name of README
        {"cat c:readme c:README", "cat '" + at("readme") + "' '" + at("README") + "'"},
    };
    for (const auto& c : cases) EXPECT_EQ(standin::host_command_line(c.line), c.host) << c.line;
    for (auto [name, content] : {std::pair{"readme", "lower"}, {"readme~1", "upper"}}) {
        int handle = dos_open(name);
        ASSERT_GE(handle, 0) << name;
        char buffer[8] = {};
        EXPECT_EQ(dos_read(handle, buffer, sizeof buffer - 1), 5) << name;
        EXPECT_STREQ(buffer, content) << name;
        dos_close(handle);
    }
    dos_run_interpreter("rm readme", true);
    EXPECT_EQ(read_text(at("README")), "upper");
    EXPECT_NE(access(at("readme").c_str(), F_OK), 0);

    // A twin that comes later takes an alias, and the listed "notes" stays
    // NOTES: zo's own command lines name the listing's entries so.
    file("NOTES", "upper");
    EXPECT_EQ(names("N*"), (std::set<std::string>{"NOTES"}));
    file("notes", "lower");
    EXPECT_EQ(names("N*"), (std::set<std::string>{"NOTES", "NOTES~1"}));
    EXPECT_EQ(standin::host_command_line("rm notes NOTES notes~1"), "rm 'NOTES' NOTES 'notes'");
}

TEST_F(Standin, TenThousandNamesOfOneBaseGetUniqueStableAliases)
{
    const int count = 10000;
    char host[32];
    for (int i = 1; i <= count; ++i) {
        snprintf(host, sizeof host, "same base %05d.txt", i);
        file(host);
    }
    std::map<std::string, std::string> first = listed_names(root);
    ASSERT_EQ(first.size(), static_cast<size_t>(count));
    std::set<std::string> aliases;
    for (const auto& entry : first) aliases.insert(entry.second);
    EXPECT_EQ(aliases.size(), first.size());
    EXPECT_EQ(first["same base 00001.txt"], "SAMEBA~1.TXT");
    EXPECT_EQ(first["same base 00010.txt"], "SAMEB~10.TXT");
    EXPECT_EQ(first["same base 10000.txt"], "SA~10000.TXT");
    // One goes, one comes: every other name keeps its alias, and the new
    // one gets one no name had.
    ASSERT_EQ(unlink(at("same base 00001.txt").c_str()), 0);
    file("same base new.txt");
    std::map<std::string, std::string> second = listed_names(root);
    EXPECT_EQ(second["same base new.txt"], "SA~10001.TXT");
    second.erase("same base new.txt");
    first.erase("same base 00001.txt");
    EXPECT_EQ(second, first);
}

TEST_F(Standin, AFolderIsReadAgainWhenItHasChanged)
{
    folder("w");
    folder("v");
    file("w/a.txt");
    file("v/a.txt");
    // Stamps older than their granularity: the listings below are kept.
    sleep(3);
    EXPECT_EQ(listed_names(at("w")).size(), 1u);
    EXPECT_EQ(listed_names(at("v")).size(), 1u);
    EXPECT_EQ(names("w/*.*"), (std::set<std::string>{".", "..", "A.TXT"}));
    // A name added, and a folder put in the place of another with the same
    // modification time.
    file("w/b.txt");
    ASSERT_EQ(rename(at("v").c_str(), at("v.old").c_str()), 0);
    folder("v");
    file("v/c.txt");
    std::string same_time = "touch -r '" + at("v.old") + "' '" + at("v") + "'";
    ASSERT_EQ(system(same_time.c_str()), 0);
    EXPECT_EQ(names("w/*.*"), (std::set<std::string>{".", "..", "A.TXT", "B.TXT"}));
    EXPECT_EQ(names("v/*.*"), (std::set<std::string>{".", "..", "C.TXT"}));
}

}  // namespace
