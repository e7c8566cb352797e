// The configuration reader: _zorc texts against the templates and the
// association rows they give, and the three places the file is looked for.
#include <gtest/gtest.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>

#include "lineinput/prompt.h"
#include "shell/shell.h"
#include "shell/zorc.h"
#include "sim/sim.h"

namespace {

// Every template that is set, in key order, then the rows; values in
// brackets so that blanks at their ends show.
std::string describe()
{
    const CommandTemplates& t = command_templates;
    const struct {
        const char* key;
        const char* value;
    } fields[] = {
        {"archive", t.archive}, {"remove", t.remove}, {"edit", t.edit},   {"edit2", t.edit2},
        {"view", t.view},       {"view2", t.view2},   {"term", t.term},   {"term2", t.term2},
        {"move", t.move},       {"copy", t.copy},
    };
    std::string out;
    for (const auto& f : fields) {
        if (f.value[0] == '\0') continue;
        out += std::string(out.empty() ? "" : " ") + f.key + "=[" + f.value + "]";
    }
    for (int i = 0; i < association_count; ++i)
        out += std::string(out.empty() ? "" : " ") + "(" + associations[i].extension + "|" +
               associations[i].command + ")";
    return out;
}

// True when every field holds a terminator within its size.
bool fields_terminated()
{
    const CommandTemplates& t = command_templates;
    const char* const fields[] = {t.archive, t.remove, t.edit, t.edit2, t.view,
                                  t.view2,   t.term,   t.term2, t.move, t.copy};
    for (const char* f : fields)
        if (memchr(f, 0, TEMPLATE_SIZE) == nullptr) return false;
    if (association_count < 0 || association_count > MAX_ASSOCIATIONS) return false;
    for (int i = 0; i < association_count; ++i)
        if (memchr(associations[i].extension, 0, 4) == nullptr ||
            memchr(associations[i].command, 0, TEMPLATE_SIZE) == nullptr)
            return false;
    return true;
}

std::string rows(int first, int last)
{
    std::string text;
    for (int i = first; i <= last; ++i) {
        char line[16];
        snprintf(line, sizeof line, "e%02d c%02d\n", i, i);
        text += line;
    }
    return text;
}

std::string binary_bytes()
{
    std::string bytes;
    uint32_t state = 12345;
    for (int i = 0; i < 6000; ++i) {
        state = state * 1103515245u + 12345u;
        char c = static_cast<char>(state >> 16);
        if (c == 0x1A) c = 0x1B;  // a Ctrl-Z would end the file early
        bytes += c;
    }
    return bytes;
}

// A line of 10,000 letters: "copy=cp" lies inside the 40th piece of 127
// characters, "view=less" across the end of the 20th.
std::string ten_thousand()
{
    std::string line(10000, 'a');
    line.replace(5000, 7, "copy=cp");
    line.replace(127 * 20 - 4, 9, "view=less");
    return line;
}

const char* const ANY = "(any)";

struct ReaderCase {
    const char* what;
    std::string text;
    std::string expected;  // ANY: only that nothing is overrun
};

TEST(ConfigReader, TextsGiveTemplatesAndRows)
{
    const std::string nul(1, '\0');
    const std::string comment_200 = "%" + std::string(190, '-') + "view=tail";
    const std::string line_127 = std::string(123, 'x') + "abcd";
    const ReaderCase cases[] = {
        {"all ten keys", "archive=lha a\nremove=rm\nedit=vi\nedit2=e2\nview=less\nview2=v2\nterm=sh\n"
                         "term2=t2\nmove=mv\ncopy=cp\n",
         "archive=[lha a] remove=[rm] edit=[vi] edit2=[e2] view=[less] view2=[v2] term=[sh] "
         "term2=[t2] move=[mv] copy=[cp]"},
        {"empty file", "", ""},
        {"comments only", "% nothing here\n%view=less\n\n", ""},
        {"first key of the order decides", "move=mv remove=rm\ncopy=x edit=y\n", "remove=[rm] edit=[y]"},
        {"remove= also holds move=", "remove=del\n", "remove=[del]"},
        {"key inside a longer word", "preview=x\n", "view=[x]"},
        {"view2= is not view=", "view2=v\n", "view2=[v]"},
        {"normalised, then cut to 12", "VIEW=D:\\Tools\\V.EXE\n", "view=[d:/tools/v.e]"},
        {"leading blanks and tabs skipped, trailing kept", "view=   less   % pager\nedit=\t vi\n",
         "edit=[vi] view=[less   ]"},
        {"a blank before the =", "view =less\n", ""},
        {"comment forms", "%view=less\nedit=vi% editor\n", "edit=[vi]"},
        {"the later line counts; an empty value empties", "view=less\nview=more\nedit=vi\nedit=\n",
         "view=[more]"},
        {"carriage returns dropped wherever they stand", "vi\rew=le\rss\r\ncopy=cp\r\n", "view=[less] copy=[cp]"},
        {"Ctrl-Z ends the file", "view=less\n\x1a" "copy=cp\n", "view=[less]"},
        {"no final line end", "view=less", "view=[less]"},
        {"no final line end in a row", "ext=\ntxt tview", "(txt|tview)"},
        {"no ext= line, no rows", "view=less\ntxt tview\n", "view=[less]"},
        {"ext= as the last line", "view=less\next=\n", "view=[less]"},
        {"the rest of the ext= line names no row", "ext=lzh unpk x\n", ""},
        {"context=1 ends the key section", "context=1\nview=less\n", "(vie|=less)"},
        {"key lines after ext= are rows",
         "view=less\next=\nlzh unpk x\nh   hedit\nh edit\nTXT TVIEW\n\nview=more\n",
         "view=[less] (lzh|unpk x) (h|hedit) (h|it) (txt|tview) (|) (vie|=more)"},
        {"row columns", "ext=\nab   x\nc\tx cmd\ndoc 123456789012345\nab\nabcd\n",
         "(ab| x) (c\tx|cmd) (doc|123456789012) (ab|) (abc|)"},
        {"comment and case in rows", "ext=\nC   CC % compiler\n%\n", "(c|cc ) (|)"},
        {"sixteen rows, the seventeenth ignored", "ext=\n" + rows(1, 17),
         "(e01|c01) (e02|c02) (e03|c03) (e04|c04) (e05|c05) (e06|c06) (e07|c07) (e08|c08) "
         "(e09|c09) (e10|c10) (e11|c11) (e12|c12) (e13|c13) (e14|c14) (e15|c15) (e16|c16)"},
        {"a 200-character comment: the rest is a line of its own", comment_200 + "\n", "view=[tail]"},
        {"127 characters before the line feed are followed by an empty line",
         "ext=\n" + line_127 + "\ntxt tview\n", "(xxx|xxxxxxxxxxxx) (|) (txt|tview)"},
        {"a 10,000-character line is read 127 at a time",
         ten_thousand() + "\n",
         "copy=[cpaaaaaaaaaa]"},
        {"a NUL byte ends the text of its line", "view=le" + nul + "ss\n" + nul + "edit=vi\ncopy=cp\n",
         "view=[le] copy=[cp]"},
        {"double-byte characters: trail bytes kept, cut by bytes",
         "view=\x81\\\x82" "A\\A\nedit=12345678901\x81\x40\nterm=ab\x81\n",
         "edit=[12345678901\x81] view=[\x81\\\x82" "A/a] term=[ab\x81]"},
        {"the first 64 KiB are read, nothing after them",
         "%" + std::string(65526, '-') + "\ncopy=cp\nedit=vi\n" + std::string(100000, 'x') + "\nview=less\n",
         "copy=[cp]"},
        // "view=ab" ends with byte 65,536: the c after it is never read.
        {"the 65,536th byte is the last one read", "%" + std::string(65527, '-') + "\nview=abc\n", "view=[ab]"},
        {"a binary file", binary_bytes(), ANY},
        {"a binary file with a PNG header", "\x89PNG\r\n\x1a\nview=less\n", ""},
    };
    for (const ReaderCase& c : cases) {
        sim::reset();
        sim::make_dir("C:\\HOME");
        sim::write_file("C:\\_ZORC", c.text);
        sim::Result r = sim::run_function([]() {
            static char home[] = "c:/home";
            static char program[] = "C:\\ZO\\ZO.COM";
            home_directory = home;
            bool found = load_config(program);
            sim::report(found ? "found" : "absent");
            sim::report(fields_terminated() ? "terminated" : "overrun");
            sim::report(describe());
        });
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        ASSERT_EQ(r.reports.size(), 3u) << c.what;
        EXPECT_EQ(r.reports[0], "found") << c.what;
        EXPECT_EQ(r.reports[1], "terminated") << c.what;
        if (c.expected != ANY) {
            EXPECT_EQ(r.reports[2], c.expected) << c.what;
        }
    }
}

std::string source_file(const std::string& relative)
{
    std::string here = __FILE__;
    std::string root = here.substr(0, here.rfind("/tests/"));
    std::ifstream in(root + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped samples give the templates and rows their comments promise.
TEST(ConfigReader, SamplesAreRealConfigurations)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"samples/dosbox/_zorc",
         "archive=[pkzip] remove=[zodel] edit=[edit] edit2=[edlin] view=[zoview] view2=[type] term=[command] "
         "move=[zomove] copy=[copy] (txt|type) (doc|type) (bat|command /c) (zip|pkunzip -v)"},
        {"samples/freedos/_zorc",
         "archive=[zip] remove=[zodel] edit=[edit] view=[zoview] view2=[more] move=[zomove] copy=[copy] "
         "(txt|more) (doc|more) (bat|call) (zip|unzip -l)"},
        {"samples/host/_zorc",
         "archive=[tar -czvf] remove=[rm -r] edit=[vi] view=[less] view2=[more] term=[sh] "
         "term2=[bash] move=[mv] copy=[cp -r] (tar|tar -tvf) (tgz|tar -tzvf) (gz|zless) (zip|unzip -l) (sh|sh) "
         "(c|vi) (h|vi) (md|less)"},
    };
    for (const Case& c : cases) {
        const std::string text = source_file(c.path);
        ASSERT_FALSE(text.empty()) << c.path;
        sim::reset();
        sim::write_file("C:\\_ZORC", text);
        sim::Result r = sim::run_function([]() {
            static char home[] = "c:";
            static char program[] = "";
            home_directory = home;
            sim::report(load_config(program) ? describe() : "absent");
        });
        ASSERT_EQ(r.reports.size(), 1u) << c.path << "\n" << r.failure;
        EXPECT_EQ(r.reports[0], c.expected) << c.path;
    }
}

// A path of 4 + 9 x LEVELS characters: "c:/d" and LEVELS times "/dddddddd".
std::string deep_dir(int levels)
{
    std::string path = "c:/d";
    for (int i = 0; i < levels; ++i) path += "/dddddddd";
    return path;
}

struct PlaceCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // path, the view= it sets; "/" a folder
    std::string current;
    std::string home;
    std::string program;
    const char* expected;  // the view template read, or "absent"
};

TEST(ConfigReader, PlacesAreSearchedInOrder)
{
    const std::string fits = deep_dir(13);           // 121 characters: "/_zorc" makes 127
    const std::string too_long = deep_dir(13) + "d";  // 122: "/_zorc" would make 128
    const std::string long_program = too_long + "/z";  // its folder and "/_zorc" make 128
    const PlaceCase cases[] = {
        {"current directory first, home never opened",
         {{"C:\\WORK\\_ZORC", "cwd"}, {"C:\\HOME\\_ZORC", "home"}, {"C:\\ZO\\_ZORC", "prog"}},
         "C:\\WORK", "c:/home", "C:\\ZO\\ZO.COM", "cwd"},
        {"then the home directory", {{"C:\\HOME\\_ZORC", "home"}, {"C:\\ZO\\_ZORC", "prog"}},
         "C:\\WORK", "c:/home", "C:\\ZO\\ZO.COM", "home"},
        {"then the program's folder", {{"D:\\TOOLS\\_ZORC", "prog"}}, "C:\\WORK", "c:/home",
         "D:\\TOOLS\\ZO.EXE", "prog"},
        {"a root given as HOME", {{"D:\\_ZORC", "root"}}, "C:\\WORK", "d:", "C:\\ZO\\ZO.COM", "root"},
        {"before DOS 3 the root of the current drive", {{"C:\\_ZORC", "root"}}, "C:\\WORK", "c:/home", "",
         "root"},
        {"a program path without a folder is used whole", {{"C:\\WORK\\ZO\\_ZORC", "whole"}}, "C:\\WORK",
         "c:/home", "ZO", "whole"},
        {"nowhere", {{"C:\\OTHER\\_ZORC", "other"}}, "C:\\WORK", "c:/home", "C:\\ZO\\ZO.COM", "absent"},
        {"a home path of exactly 127 characters is tried", {{fits + "/_zorc", "home"}, {"C:\\ZO\\_ZORC", "prog"}},
         "C:\\WORK", fits, "C:\\ZO\\ZO.COM", "home"},
        {"a home path that does not fit is skipped, not cut",
         {{too_long + "/_zorc", "home"}, {too_long + "/_zor", "cut"}, {"C:\\ZO\\_ZORC", "prog"}}, "C:\\WORK",
         too_long, "C:\\ZO\\ZO.COM", "prog"},
        {"a program path that does not fit is skipped, not cut",
         {{too_long + "/_zorc", "prog"}, {too_long + "/_zor", "cut"}}, "C:\\WORK", "c:/home", long_program,
         "absent"},
        {"a folder named _zorc is no file", {{"C:\\WORK\\_ZORC", "/"}, {"C:\\HOME\\_ZORC", "home"}},
         "C:\\WORK", "c:/home",
         "C:\\ZO\\ZO.COM", "home"},
    };
    for (const PlaceCase& c : cases) {
        sim::reset();
        sim::make_dir("C:\\WORK");
        sim::set_drive('D', sim::DriveState::Ready);
        for (const auto& [path, view] : c.files) {
            if (view == "/")
                sim::make_dir(path);
            else
                sim::write_file(path, "view=" + view + "\n");
        }
        sim::make_dir(c.current);
        sim::set_current(c.current);
        sim::Result r = sim::run_function([&c]() {
            static char home[256];
            static char program[256];
            snprintf(home, sizeof home, "%s", c.home.c_str());
            snprintf(program, sizeof program, "%s", c.program.c_str());
            home_directory = home;
            bool found = load_config(program);
            sim::report(found ? command_templates.view : "absent");
        });
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        ASSERT_EQ(r.reports.size(), 1u) << c.what;
        EXPECT_EQ(r.reports[0], c.expected) << c.what;
    }
}

}  // namespace

namespace {

// The programs zo starts get every handle: _zorc is closed once it is read,
// wherever it was found and however its reading ended.
TEST(ConfigReader, ProgramsInheritNoHandleOfTheFile)
{
    const struct {
        const char* what;
        const char* path;
        std::string text;
    } cases[] = {
        {"in the current directory", "C:\\WORK\\_ZORC", "term=tt\n"},
        {"in the home directory", "C:\\HOME\\_ZORC", "term=tt\n"},
        {"beside the program", "C:\\ZO\\_ZORC", "term=tt\n"},
        {"ended by a Ctrl-Z", "C:\\WORK\\_ZORC", "term=tt\n\x1aview=v\n"},
        {"sixteen rows read, more lines left", "C:\\WORK\\_ZORC", "term=tt\next=\n" + rows(1, 20)},
    };
    for (const auto& c : cases) {
        sim::reset();
        sim::make_dir("C:\\WORK");
        sim::make_dir("C:\\HOME");
        sim::set_current("C:\\WORK");
        sim::set_env("HOME", "c:/home");
        sim::write_file(c.path, c.text);
        sim::on_command([](const std::string&) { sim::report(std::to_string(sim::free_handles())); });
        sim::keys("t" "qyes\r");
        sim::Result r = sim::run();
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.commands, std::vector<std::string>{"tt"}) << c.what;
        EXPECT_EQ(r.reports, std::vector<std::string>{"15"}) << c.what;
    }
}

}  // namespace
