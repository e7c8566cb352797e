// The host stand-in's command lines: any line made of the DOS names and
// aliases of a folder of hostile host names, drive words, wildcards, the
// home directory as zo puts it in for '~', shell operators, quotes and
// escapes.
//
// Input: one byte per token of the line (the table below; the first bytes
// of the input pick tokens, the rest of each byte is ignored). The table
// only grows at its end, so that a kept input goes on naming the tokens
// it named when it was found (dict/hostline.dict names the new ones); a
// kept input uses bytes below the table's size, which name the same token
// whatever it grows to.
//
// The target works in a folder of its own under /tmp, which it makes its
// current directory: give it absolute paths (corpus, artifact prefix).
//
// Checked against a model of the words the POSIX shell reads in a line:
// the host line has the words and operators of the line as typed (the home
// directory standing for the '~' it replaced), in their order, so that no
// rewriting joins, splits or swallows a word or an operator; quoted text is
// there as typed; the home directory comes quoted; a quote or substitution
// is left open only where the typed line left one open. Outside the quotes
// the host line holds only what was typed, in its order. Every token but a
// case twin's spelling is in small letters and every host name holds a
// capital (the folder is /tmp/ZoFuzz...), so a capital outside the quotes
// that was not typed there is a host name that reached the shell unquoted;
// "$(z)" outside them is HOME, which holds a quote and shell syntax. A case
// twin ("sub/readme", "sub/README") names the file of its own spelling.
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

// Stands for the home directory in the line as typed: no token holds it.
const char HOME_MARK = '@';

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
        // Case twins: "readme" is listed as readme, "README" as readme~1.
        for (const char* f : {"README", "readme"}) std::ofstream(root + "/Sub/" + f) << "x";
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
        // From index 60 on: the rest of the shell's operators, quotes,
        // escapes, substitutions and comments. (Kept inputs name the tokens
        // above by these indices.)
        if (tokens.size() != 60) abort();
        for (const char* t : {"'", "<", "\n", "&", "\\", "\\;", "\\ ", "'a b'", "\"x;y\"", "\"q\\\"\"", "$(",
                              "`", "#", "2>&1", ">>", "||", "c:\\", "sub\\"})
            tokens.push_back(t);
        // From index 78 on: the case twins in Sub, by their own spellings
        // and by the listing's names for them.
        if (tokens.size() != 78) abort();
        for (const char* t : {"sub/readme", "sub/README", "sub/readme~1"}) tokens.push_back(t);
    }

    ~Fixture()
    {
        if (chdir("/") == 0 && system(("rm -rf '" + root + "'").c_str()) != 0) fprintf(stderr, "left %s\n", root.c_str());
    }
};

// ---- A model of the shell's words ----

// A line as the POSIX shell reads it: words (their text as written) and
// operators, and the characters that stand outside quotes and escapes.
struct ShellLine {
    struct Token {
        bool op;
        std::string text;
    };
    std::vector<Token> tokens;
    std::string outside;
    // What the shell expands: the text outside quotes and inside "...".
    std::string expanding;
    bool open = false;  // a quote or a substitution never closed
};

bool shell_operator(char c)
{
    return c == ';' || c == '&' || c == '|' || c == '<' || c == '>' || c == '(' || c == ')' || c == '\n';
}

// Blanks part words and operators stand alone; '...' quotes everything,
// "..." everything but a backslash before " \\ $ ` or a line end; a
// backslash elsewhere escapes the character after it; $( ), ${ } and ` `
// belong to the word they stand in, whatever they hold, and a backquote
// ends at the next one not escaped (what it holds is read only when it
// runs); a '#' that begins a word begins a comment, to the line end.
class ShellModel {
public:
    explicit ShellModel(const std::string& line) : s_(line) {}

    ShellLine read()
    {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == ' ' || c == '\t') {
                plain(s_[i_++]);
            } else if (shell_operator(c)) {
                out_.tokens.push_back({true, std::string(1, c)});
                plain(s_[i_++]);
            } else if (c == '#') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else {
                std::string word;
                read_word(word, 0);
                out_.tokens.push_back({false, word});
            }
        }
        return out_;
    }

private:
    // Reads on until a blank or an operator (CLOSE 0), or the CLOSE that
    // ends a substitution, which is appended too.
    void read_word(std::string& word, char close)
    {
        int depth = 0;
        char inner = 0;  // a quote open inside a backquote
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (close == '`') {
                // A backquote holds everything up to the next one not
                // escaped: "`$(`" is a whole substitution. The quotes in it
                // count when it runs as a command: what they hold is not
                // outside them then.
                if (c == '\\') {
                    // An escape, as outside the backquote.
                    word += s_[i_++];
                    if (i_ < s_.size()) word += s_[i_++];
                    continue;
                }
                if (c == '`') {
                    word += s_[i_++];
                    return;
                }
                if (inner != 0) {
                    if (c == inner)
                        inner = 0;
                    else if (inner == '"')
                        out_.expanding += c;
                } else if (c == '\'' || c == '"') {
                    inner = c;
                } else {
                    plain(c);
                }
                word += s_[i_++];
                continue;
            }
            if (close == 0 && (c == ' ' || c == '\t' || shell_operator(c))) return;
            if (close != 0 && c == close && depth == 0) {
                word += s_[i_++];
                return;
            }
            if (close == ')' && c == '(') ++depth;
            if (close == ')' && c == ')') --depth;
            if (c == '\'' || c == '"') {
                quoted(word);
            } else if (c == '\\') {
                word += s_[i_++];
                if (i_ < s_.size()) word += s_[i_++];
            } else if (c == '`' && close != '`') {
                word += s_[i_++];
                read_word(word, '`');
            } else if (c == '$' && i_ + 1 < s_.size() && (s_[i_ + 1] == '(' || s_[i_ + 1] == '{')) {
                plain(c);
                plain(s_[i_ + 1]);
                char end = s_[i_ + 1] == '(' ? ')' : '}';
                word += s_.substr(i_, 2);
                i_ += 2;
                read_word(word, end);
            } else {
                plain(c);
                word += s_[i_++];
            }
        }
        if (close != 0) out_.open = true;
    }

    void quoted(std::string& word)
    {
        char quote = s_[i_];
        word += s_[i_++];
        while (i_ < s_.size() && s_[i_] != quote) {
            if (quote == '"' && s_[i_] == '\\' && i_ + 1 < s_.size())
                word += s_[i_++];
            else if (quote == '"')
                out_.expanding += s_[i_];
            word += s_[i_++];
        }
        if (i_ >= s_.size()) {
            out_.open = true;
            return;
        }
        word += s_[i_++];
    }

    void plain(char c)
    {
        out_.outside += c;
        out_.expanding += c;
    }

    const std::string& s_;
    size_t i_ = 0;
    ShellLine out_;
};

// The quoted parts of WORD ('...' and "..."), in order.
std::vector<std::string> quoted_parts(const std::string& word)
{
    std::vector<std::string> parts;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c != '\'' && c != '"') continue;
        size_t end = i + 1;
        while (end < word.size() && word[end] != c) {
            if (c == '"' && word[end] == '\\') ++end;
            ++end;
        }
        parts.push_back(word.substr(i, end + 1 - i));
        i = end;
    }
    return parts;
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

// The typed line's words against the host line's.
void check_words(const std::string& line, const std::string& shape, const std::string& host)
{
    ShellLine typed = ShellModel(shape).read();
    ShellLine sent = ShellModel(host).read();
    if (sent.open != typed.open) fail("a quote or substitution left open", line, host);
    if (sent.tokens.size() != typed.tokens.size()) fail("words or operators joined or split", line, host);
    for (size_t i = 0; i < typed.tokens.size(); ++i) {
        const ShellLine::Token& a = typed.tokens[i];
        const ShellLine::Token& b = sent.tokens[i];
        if (a.op != b.op || (a.op && a.text != b.text)) fail("an operator moved or changed", line, host);
        if (a.op) continue;
        size_t at = 0;
        for (const std::string& part : quoted_parts(a.text)) {
            // zo put the home directory in there; it is quoted on its own.
            if (part.find(HOME_MARK) != std::string::npos) continue;
            at = b.text.find(part, at);
            if (at == std::string::npos) fail("quoted text not as typed", line, host);
            at += part.size();
        }
        if (a.text[0] == HOME_MARK && b.text[0] != '\'') fail("the home directory unquoted", line, host);
    }
    // A case twin given as an argument (a command word with a '/' goes to
    // the shell as typed) names the file of that spelling: "sub/README" is
    // never readme, nor "sub/readme" README.
    bool command = true, redirected = false;
    for (size_t i = 0; i < typed.tokens.size(); ++i) {
        const ShellLine::Token& token = typed.tokens[i];
        if (token.op) {
            if (token.text == "<" || token.text == ">") {
                redirected = true;
            } else {
                command = token.text != ")";
                redirected = false;
            }
            continue;
        }
        bool argument = !command || redirected;
        if (redirected)
            redirected = false;
        else
            command = false;
        const std::string& word = token.text;
        const char* want = word == "sub/readme" ? "Sub/readme"
                           : word == "sub/README" || word == "sub/readme~1" ? "Sub/README" : nullptr;
        if (want == nullptr || !argument) continue;
        std::string got;
        for (char c : sent.tokens[i].text)
            if (c != '\'') got += c;
        if (got != want) fail("a case twin names the other file", line, host);
    }
    // A backslash between the parts of a DOS path may reach the shell as '/'.
    std::string slashed = line;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    if (!subsequence(sent.outside, slashed)) fail("text outside the quotes that was not typed", line, host);
    // The only capitals typed are those of a case twin: no others may
    // reach the shell unquoted.
    auto capitals = [](const std::string& text) {
        std::string result;
        for (char c : text)
            if (c >= 'A' && c <= 'Z') result += c;
        return result;
    };
    if (!subsequence(capitals(sent.outside), capitals(typed.outside)))
        fail("a host name outside the quotes", line, host);
    if (sent.expanding.find("$(z)") != std::string::npos) fail("HOME where the shell expands it", line, host);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    // LINE as zo hands it over; SHAPE as the user typed it, with HOME_MARK
    // for each home directory.
    std::string line, shape;
    for (size_t i = 0; i < size && i < 64; ++i) {
        const std::string& token = fixture.tokens[data[i] % fixture.tokens.size()];
        // zo puts HOME in only where a '~' begins a word.
        bool home = token.compare(0, fixture.home.size(), fixture.home) == 0;
        if (home && !line.empty() && line.back() != ' ') {
            line += ' ';
            shape += ' ';
        }
        line += token;
        shape += home ? HOME_MARK + token.substr(fixture.home.size()) : token;
    }
    check_words(line, shape, standin::host_command_line(line));
    return 0;
}
