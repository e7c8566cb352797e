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

}  // namespace

int main(int argc, char** argv)
{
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
    for (int i = 1; i < argc; ++i) words.push_back(argv[i]);
    words.push_back(nullptr);
    int count = static_cast<int>(words.size()) - 1;
    dos_exit(zo_main(count, words.data()));
}
