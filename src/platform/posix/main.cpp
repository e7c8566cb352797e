// The host program: zo over the POSIX stand-in of the DOS services.
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/posix/standin.h"

namespace {

bool executable_file(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The host path the program was started by: the path it was given, or the
// first program of that name in PATH, as the shell found it (a link to
// zo counts as zo's place); the program file itself when neither works.
std::string program_path(const char* word)
{
    std::string name = word == nullptr ? "" : word;
    if (name.find('/') != std::string::npos) {
        if (name[0] == '/') return name;
        char here[PATH_MAX];
        if (getcwd(here, sizeof here) != nullptr) return std::string(here) + "/" + name;
    } else if (!name.empty()) {
        const char* path = getenv("PATH");
        std::string folders = path == nullptr ? "" : path;
        size_t at = 0;
        while (at <= folders.size()) {
            size_t end = folders.find(':', at);
            if (end == std::string::npos) end = folders.size();
            std::string folder = folders.substr(at, end - at);
            at = end + 1;
            if (folder.empty() || folder[0] != '/') continue;
            std::string candidate = folder + "/" + name;
            if (executable_file(candidate)) return candidate;
        }
    }
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return "/zo";
    self[length] = '\0';
    return self;
}

const char USAGE[] =
    "Usage: zo [FOLDER]\n"
    "       zo -- FOLDER     a folder whose name begins with '-'\n"
    "A full-screen file manager: lists FOLDER (else the current one) and runs\n"
    "the programs its _zorc names on the files (q, then yes, quits).\n"
    "  -h, --version   print the banner and end\n"
    "      --help      print this usage and end\n";

void write_text(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0) return;
        done += static_cast<size_t>(wrote);
    }
}

// The arguments as a Linux program takes them: --help and a refused option
// end here (the status, or -1 to go on). What goes on to zo_main is the
// folder alone, or "-h" for the banner; "--" makes the word after it a
// folder whatever it begins with.
int take_options(int argc, char** argv, std::vector<char*>& words)
{
    static char banner[] = "-h";
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--") {
            // Spelled as a path, it can be no word start-up takes for "-h".
            static std::string folder;
            if (i + 1 < argc) {
                folder = argv[i + 1][0] == '-' ? std::string("./") + argv[i + 1] : argv[i + 1];
                words.assign(1, &folder[0]);
            }
            return -1;
        }
        if (word == "--help") {
            write_text(1, USAGE);
            return 0;
        }
        if (word == "-h" || word == "--version") {
            words.assign(1, banner);
            return -1;
        }
        if (word[0] == '-') {
            write_text(2, "zo: unknown option '" + word + "' (zo --help shows the usage)\n");
            return 2;
        }
        // The first folder counts; later words are ignored, as on DOS, but
        // an option among them is still one.
        if (words.empty()) words.push_back(argv[i]);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> given;
    int ended = take_options(argc, argv, given);
    if (ended >= 0) return ended;
    standin::install_signal_guards();
    standin::init_drives();
    // A Linux HOME names a host path: drive C:, whatever drive is current.
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] == '/') setenv("HOME", ("c:" + std::string(home)).c_str(), 1);

    // Word 0 is the program's own path as DOS reports it, in a buffer of
    // its own that start-up may rewrite in place.
    std::string own = standin::dos_form_of_host_path(program_path(argc > 0 ? argv[0] : nullptr));
    std::vector<char> word0(own.begin(), own.end());
    word0.resize(own.size() + 256, '\0');
    std::vector<char*> words;
    words.push_back(word0.data());
    for (char* word : given) words.push_back(word);
    // Started in a folder too deep for DOS: named as the start directory,
    // it is refused, and the first screen says why.
    std::string deep = standin::unreached_start();
    if (given.empty() && !deep.empty()) words.push_back(&deep[0]);
    words.push_back(nullptr);
    int count = static_cast<int>(words.size()) - 1;
    dos_exit(zo_main(count, words.data()));
}
