// The host stand-in's command lines: any line made of the DOS names and
// aliases of a folder of hostile host names, drive words, wildcards, the
// home directory as zo puts it in for '~', and shell separators.
//
// Input: one byte per token of the line (the table below; the first bytes
// of the input pick tokens, the rest of each byte is ignored).
//
// The target works in a folder of its own under /tmp, which it makes its
// current directory: give it absolute paths (corpus, artifact prefix).
//
// Checked: outside the single quotes the stand-in puts in, the host line
// holds only what was typed, in its order, and every quote it opens is
// closed. Every token is in small letters and every host name holds a
// capital (the folder is /tmp/ZoFuzz...), so a capital outside the quotes
// is a host name that reached the shell unquoted; "$(z)" outside them is
// HOME, which holds a quote and shell syntax.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/posix/standin.h"

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& line, const std::string& host)
{
    fprintf(stderr, "zo fault: %s\n  line: %s\n  host: %s\n", what.c_str(), line.c_str(), host.c_str());
    abort();
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    return text;
}

// The folder and the tokens, made once for the whole run.
struct Fixture {
    std::string root;
    std::string home;
    std::vector<std::string> tokens;

    Fixture()
    {
        char name[] = "/tmp/ZoFuzzXXXXXX";
        if (mkdtemp(name) == nullptr) abort();
        root = name;
        const char* files[] = {"a B.txt", "$(touch X).txt", "It's", "-Rf", "Tool.com", "My Tool.com", "Plain.txt",
                               "`X`", "semi;Colon", "Ab.TXT", "tool.com"};
        const char* folders[] = {"My Dir", "$(touch Y)", "Sub", "Home 'Q' $(Z)"};
        for (const char* f : folders) mkdir((root + "/" + f).c_str(), 0755);
        for (const char* f : files) std::ofstream(root + "/" + f) << "x";
        for (const char* f : files) std::ofstream(root + "/My Dir/" + f) << "x";
        if (chdir(root.c_str()) != 0) abort();
        setenv("PWD", root.c_str(), 1);
        setenv("ZO_DRIVE_D", (root + "/$(touch Y)").c_str(), 1);
        // HOME as zo leaves it: small letters.
        home = lower(root + "/Home 'Q' $(Z)");
        setenv("HOME", home.c_str(), 1);
        standin::init_drives();

        std::vector<standin::Name> names;
        standin::folder_names(root, names);
        for (const standin::Name& n : names) tokens.push_back(lower(n.dos));
        std::vector<standin::Name> inner;
        standin::folder_names(root + "/My Dir", inner);
        std::string dir_alias;
        for (const standin::Name& n : names)
            if (n.host == "My Dir") dir_alias = lower(n.dos);
        for (const standin::Name& n : inner) tokens.push_back(dir_alias + "/" + lower(n.dos));
        const std::string dos_root = "c:" + lower(root);
        for (const char* t : {" ", " ", " ", "\t", "/", "*", "?", "*.*", ".", "..", ";", "&&", "|", "(", ")", "-",
                              "x", "c:", "d:", "e:", "c:/", "d:/", "d:*.*", "$", "~", "\"", ">", "sub", "sub/"})
            tokens.push_back(t);
        tokens.push_back(home);
        tokens.push_back(home + "/");
        tokens.push_back(dos_root);
        tokens.push_back(dos_root + "/");
        tokens.push_back(dos_root + "/" + dir_alias + "/");
    }

    ~Fixture()
    {
        if (chdir("/") == 0 && system(("rm -rf '" + root + "'").c_str()) != 0) fprintf(stderr, "left %s\n", root.c_str());
    }
};

// The text of HOST outside the quotes the stand-in put in ('...' and the
// '\'' of a quote inside them); false when a quote is left open.
bool unquoted(const std::string& host, std::string& outside)
{
    bool quoted = false;
    for (size_t i = 0; i < host.size(); ++i) {
        char c = host[i];
        if (quoted) {
            if (c == '\'') quoted = false;
        } else if (c == '\'') {
            quoted = true;
        } else if (c == '\\' && i + 1 < host.size() && host[i + 1] == '\'') {
            ++i;
        } else {
            outside += c;
        }
    }
    return !quoted;
}

bool subsequence(const std::string& part, const std::string& whole)
{
    size_t at = 0;
    for (char c : part) {
        at = whole.find(c, at);
        if (at == std::string::npos) return false;
        ++at;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    std::string line;
    for (size_t i = 0; i < size && i < 64; ++i) {
        const std::string& token = fixture.tokens[data[i] % fixture.tokens.size()];
        // zo puts HOME in only where a '~' begins a word.
        bool home = token.compare(0, fixture.home.size(), fixture.home) == 0;
        if (home && !line.empty() && line.back() != ' ') line += ' ';
        line += token;
    }
    std::string host = standin::host_command_line(line);
    std::string outside;
    if (!unquoted(host, outside)) fail("a quote left open", line, host);
    // The typed text holds no quote of its own but inside HOME, which must
    // come out quoted like any host folder.
    if (!subsequence(outside, line)) fail("text outside the quotes that was not typed", line, host);
    for (char c : outside)
        if (c >= 'A' && c <= 'Z') fail("a host name outside the quotes", line, host);
    if (outside.find("$(z)") != std::string::npos) fail("HOME outside the quotes", line, host);
    return 0;
}
