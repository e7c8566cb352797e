// Drives, directories, the directory search and reading files, over host
// folders presented as DOS presents a mounted host folder.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/dos.h"
#include "platform/posix/standin.h"

namespace standin {

namespace {

// The longest current directory DOS keeps (function 47h fills 64 bytes).
const size_t DOS_DIR_MAX = 63;

struct Drive {
    bool set = false;
    std::vector<std::string> host;
    std::vector<std::string> dos;
};

Drive drives[26];
int current_drive = DRIVE_C;

bool is_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool has_wildcard(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}

bool is_folder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string join(const std::string& root, const std::vector<std::string>& names)
{
    std::string path = root;
    for (const std::string& name : names) {
        if (path.empty() || path.back() != '/') path += '/';
        path += name;
    }
    return path;
}

std::string dos_text(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += '\\';
        text += name;
    }
    return text;
}

Drive& drive_state(int drive)
{
    Drive& state = drives[drive];
    if (!state.set) {
        state = Drive();
        state.set = true;
    }
    return state;
}

// The entry called NAME in host folder FOLDER: first by DOS name (an alias
// included), then, unless DOS_ONLY, by host name, exactly and then in any
// case; TYPED (a word of a command line): by its exact host name first
// (Listing::find_typed). A DOS name handed out for a host name that has
// gone names nothing, or with GONE_TOO that host name still: it is never
// another entry's.
bool lookup(const std::string& folder, const std::string& name, Name& found, bool dos_only = false,
            bool gone_too = false, bool typed = false)
{
    if (name.empty() || has_wildcard(name)) return false;
    if (std::shared_ptr<const Listing> listing = folder_listing(folder)) {
        switch (typed ? listing->find_typed(name, found) : listing->find_dos(name, found)) {
        case Listing::LISTED: return true;
        case Listing::GONE: return gone_too;
        case Listing::NONE: break;
        }
        return !dos_only && listing->find_host(name, found, false);
    }
    // A folder that may be passed through but not listed.
    std::string host;
    if (remembered_host(folder, name, host)) {
        found = {host, unlisted_dos_name(folder, host)};
        return true;
    }
    if (dos_only) return false;
    struct stat info;
    if (lstat(join(folder, {name}).c_str(), &info) != 0) return false;
    found = {name, unlisted_dos_name(folder, name)};
    return true;
}

// The DOS date and time of a host modification time.
void pack_local_time(time_t when, uint16_t& date, uint16_t& time_word)
{
    struct tm local;
    if (localtime_r(&when, &local) == nullptr) {
        date = (1 << 5) | 1;
        time_word = 0;
        return;
    }
    int year = local.tm_year + 1900;
    if (year < 1980) {
        date = (1 << 5) | 1;
        time_word = 0;
        return;
    }
    if (year > 1980 + 127) {
        date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
        time_word = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
        return;
    }
    date = static_cast<uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    time_word = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

// The same, for files of one folder that often share a time: the last
// one is kept.
void pack_time(time_t when, uint16_t& date, uint16_t& time_word)
{
    static time_t last_when = 0;
    static uint16_t last_date = 0, last_time = 0;
    static bool known = false;
    if (!known || when != last_when) {
        pack_local_time(when, last_date, last_time);
        last_when = when;
        known = true;
    }
    date = last_date;
    time_word = last_time;
}

// What a find record tells of a host entry: its link followed where it
// leads anywhere.
struct Facts {
    mode_t mode = 0;
    off_t size = 0;
    time_t modified = 0;
};

bool facts_at(int folder, const char* name, Facts& facts)
{
    struct stat info;
    if (fstatat(folder, name, &info, 0) != 0 && fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    facts = {info.st_mode, info.st_size, info.st_mtime};
    return true;
}

// The find record of a host entry of FACTS listed as DOS_NAME.
void describe_facts(const Facts& facts, const char* host_name, const char* dos_name, FindRecord& record)
{
    memset(&record, 0, sizeof record);
    uint8_t attribute = 0;
    if (S_ISDIR(facts.mode)) {
        attribute = ATTR_DIRECTORY;
    } else {
        attribute = ATTR_ARCHIVE;
        if ((facts.mode & 0222) == 0) attribute |= ATTR_READONLY;
        uint64_t size = S_ISREG(facts.mode) ? static_cast<uint64_t>(facts.size) : 0;
        record.size = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
    }
    if (host_name[0] == '.' && host_name[1] != '\0' && strcmp(host_name, "..") != 0) attribute |= ATTR_HIDDEN;
    record.attribute = attribute;
    uint16_t date = 0, time_word = 0;
    pack_time(facts.modified, date, time_word);
    record.date = date;
    record.time = time_word;
    size_t length = strnlen(dos_name, 12);
    memcpy(record.name, dos_name, length);
    record.name[length] = '\0';
}

// The find record of the host entry at PATH listed as DOS_NAME.
bool describe(const std::string& path, const std::string& host_name, const std::string& dos_name,
              FindRecord& record)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0) return false;
    describe_facts({info.st_mode, info.st_size, info.st_mtime}, host_name.c_str(), dos_name.c_str(), record);
    return true;
}

// The facts of a search's entries, looked up ahead by a few threads while
// the core asks for one record after another: each lookup waits in the
// host's kernel, and several can run at once. An entry is looked up once,
// by a thread or by the search itself, whichever takes it first.
class Prefetch {
public:
    Prefetch(int folder, std::shared_ptr<const Listing> listing, const char want[11], bool every_name)
        : folder_(folder), listing_(std::move(listing)), facts_(listing_->size()),
          state_(new std::atomic<uint8_t>[listing_->size()])
    {
        memcpy(want_, want, sizeof want_);
        every_name_ = every_name;
        for (size_t i = 0; i < listing_->size(); ++i) state_[i].store(FREE, std::memory_order_relaxed);
        unsigned threads = std::thread::hardware_concurrency();
        threads = threads < 2 ? 1 : threads > 9 ? 8 : threads - 1;
        // Where the host gives no more threads, the search looks up the rest.
        try {
            for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
        }
    }
    ~Prefetch()
    {
        stop_.store(true);
        for (std::thread& worker : workers_) worker.join();
    }

    // The facts of entry I; false when it cannot be looked up.
    bool facts(size_t i, Facts& facts)
    {
        uint8_t state = FREE;
        if (state_[i].compare_exchange_strong(state, TAKEN)) return facts_at(folder_, listing_->host(i), facts);
        // While a thread looks it up, the search looks up the next one free.
        while ((state = state_[i].load(std::memory_order_acquire)) == TAKEN)
            if (!look_up_next()) std::this_thread::yield();
        facts = facts_[i];
        return state == FOUND;
    }

private:
    enum : uint8_t { FREE, TAKEN, FOUND, MISSING };

    void work()
    {
        while (!stop_.load(std::memory_order_relaxed) && look_up_next()) {
        }
    }

    // Looks up the next entry no one has taken; false when none is left.
    bool look_up_next()
    {
        size_t i = next_.fetch_add(1);
        if (i >= listing_->size()) return false;
        if (!every_name_ && !fcb_match(want_, listing_->dos(i))) return true;
        uint8_t state = FREE;
        if (!state_[i].compare_exchange_strong(state, TAKEN)) return true;
        bool found = facts_at(folder_, listing_->host(i), facts_[i]);
        state_[i].store(found ? FOUND : MISSING, std::memory_order_release);
        return true;
    }

    int folder_;
    std::shared_ptr<const Listing> listing_;
    char want_[11];
    bool every_name_;
    std::vector<Facts> facts_;
    std::unique_ptr<std::atomic<uint8_t>[]> state_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

// A folder of fewer entries is looked up by the search alone.
const size_t PREFETCHED_LISTING = 512;

// The search state behind a find record: what it searches, over the
// folder's listing as it was at find first; the record itself holds the
// slot, its generation and the position reached. Position 0 is ".", 1 is
// "..", and 2 + I the listing's entry I (or the one entry of a name found
// by its host spelling).
struct Search {
    uint32_t generation = 0;
    std::shared_ptr<const Listing> listing;
    std::string folder, parent;  // host paths
    int folder_fd = -1;          // the folder open, for its entries' lookups; -1 if not
    std::shared_ptr<Prefetch> prefetch;  // of a large listing's entries
    char want[11] = {};          // the pattern's FCB form
    bool every_name = false;     // WANT is all wildcards ("*.*")
    uint8_t attributes = 0;
    bool dot = false, dot_dot = false;
    bool single = false;  // only ONE, found by its host spelling
    Name one;
};
const int SEARCH_SLOTS = 8;
Search searches[SEARCH_SLOTS];
uint32_t search_generation = 0;
int next_slot = 0;
const uint8_t SEARCH_MAGIC[4] = {'z', 'o', 'f', 's'};

void set_state(FindRecord& record, int slot, uint32_t generation, uint32_t position)
{
    memcpy(record.reserved, SEARCH_MAGIC, 4);
    record.reserved[4] = static_cast<uint8_t>(slot);
    memcpy(record.reserved + 5, &generation, 4);
    memcpy(record.reserved + 9, &position, 4);
}

// The host path of entry NAME of host folder FOLDER.
std::string entry_path(const std::string& folder, const char* name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    return path += name;
}

// Fills RESULT with the first entry of search SLOT from POSITION on that
// still exists and that its attributes let through; only that one is
// looked at on the host. RESULT is left as it was when there is none.
bool next_record(int slot, uint32_t position, FindRecord& result)
{
    Search& search = searches[slot];
    FindRecord record;
    size_t count = search.single ? 1 : search.listing ? search.listing->size() : 0;
    for (; position < 2 + count; ++position) {
        bool described = false;
        if (position == 0) {
            described = search.dot && describe(search.folder, ".", ".", record);
        } else if (position == 1) {
            described = search.dot_dot && describe(search.parent, "..", "..", record);
        } else if (search.single) {
            described = describe(entry_path(search.folder, search.one.host.c_str()), search.one.host,
                                 search.one.dos, record);
        } else {
            size_t i = position - 2;
            const char* dos = search.listing->dos(i);
            if (!search.every_name && !fcb_match(search.want, dos)) continue;
            const char* host = search.listing->host(i);
            if (search.folder_fd >= 0) {
                Facts facts;
                described = search.prefetch ? search.prefetch->facts(i, facts)
                                            : facts_at(search.folder_fd, host, facts);
                if (described) describe_facts(facts, host, dos, record);
            } else {
                described = describe(entry_path(search.folder, host), host, dos, record);
            }
        }
        if (!described) continue;
        uint8_t special = record.attribute & (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY);
        if ((special & ~search.attributes) != 0) continue;
        set_state(record, slot, search.generation, position + 1);
        result = record;
        return true;
    }
    // Nothing more to look up ahead: the threads and their facts go.
    search.prefetch.reset();
    return false;
}

}  // namespace

std::string drive_root(int drive)
{
    if (drive == DRIVE_C) return "/";
    if (drive < 0 || drive >= 26) return "";
    char name[] = "ZO_DRIVE_?";
    name[9] = static_cast<char>('A' + drive);
    const char* value = getenv(name);
    if (value == nullptr || value[0] != '/') return "";
    std::string root = value;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return is_folder(root) ? root : "";
}

std::string Resolved::host_path() const
{
    return join(drive_root(drive), host);
}

bool resolve_prefix(const std::string& path, Resolved& result, std::string& rest)
{
    result = Resolved();
    rest.clear();
    size_t at = 0;
    result.drive = current_drive;
    if (path.size() >= 2 && is_letter(path[0]) && path[1] == ':') {
        result.drive = (path[0] | 0x20) - 'a';
        at = 2;
    }
    std::string root = drive_root(result.drive);
    if (root.empty()) return false;
    if (at < path.size() && (path[at] == '/' || path[at] == '\\')) {
        ++at;
    } else {
        const Drive& state = drive_state(result.drive);
        result.host = state.host;
        result.dos = state.dos;
    }
    while (at <= path.size()) {
        size_t end = path.find_first_of("/\\", at);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(at, end - at);
        size_t start = at;
        at = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (result.host.empty()) return false;
            result.host.pop_back();
            result.dos.pop_back();
            continue;
        }
        std::string folder = result.host_path();
        if (!is_folder(folder)) return false;
        Name found;
        if (!lookup(folder, part, found)) {
            rest = path.substr(start);
            return true;
        }
        result.host.push_back(found.host);
        result.dos.push_back(found.dos);
    }
    return true;
}

bool resolve(const std::string& path, Resolved& result)
{
    std::string rest;
    return resolve_prefix(path, result, rest) && rest.empty();
}

bool host_spelling(const std::string& path, std::string& spelled, bool keep_rest)
{
    // Typed words name host entries by host name only after a drive letter:
    // "-rf" typed on its own is an option, not the file "-rf".
    spelled.clear();
    size_t at = 0;
    int drive = current_drive;
    bool with_drive = path.size() >= 2 && is_letter(path[0]) && path[1] == ':';
    if (with_drive) {
        drive = (path[0] | 0x20) - 'a';
        at = 2;
    }
    std::string root = drive_root(drive);
    if (root.empty()) return false;
    std::vector<std::string> host;
    bool absolute = at < path.size() && (path[at] == '/' || path[at] == '\\');
    if (absolute) {
        ++at;
        spelled = root;
    } else {
        host = drive_state(drive).host;
        if (with_drive) spelled = join(root, host);
    }
    auto add = [&spelled](const std::string& part) {
        if (!spelled.empty() && spelled.back() != '/') spelled += '/';
        spelled += part;
    };
    while (at <= path.size()) {
        size_t end = path.find_first_of("/\\", at);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(at, end - at);
        size_t start = at;
        at = end + 1;
        if (part.empty()) {
            if (end < path.size() && !spelled.empty() && spelled.back() != '/') spelled += '/';
            continue;
        }
        if (part == "." || part == "..") {
            if (part == "..") {
                if (host.empty()) return false;
                host.pop_back();
            }
            add(part);
            if (end < path.size()) spelled += '/';
            continue;
        }
        std::string folder = join(root, host);
        Name found;
        if (!is_folder(folder) || !lookup(folder, part, found, !with_drive, true, true)) {
            if (!keep_rest || !is_folder(folder)) return false;
            std::string rest = path.substr(start);
            for (char& c : rest)
                if (c == '\\') c = '/';
            add(rest);
            return true;
        }
        host.push_back(found.host);
        add(found.host);
        if (end < path.size()) spelled += '/';
    }
    if (spelled.empty()) spelled = ".";
    return true;
}

std::string current_host_dir()
{
    const Drive& state = drive_state(current_drive);
    return join(drive_root(current_drive), state.host);
}

std::string host_path_of(const std::string& value)
{
    std::string path = value;
    if (path.empty()) return value;
    if (path[0] == '/') path = "c:" + path;
    if (path.size() < 2 || !is_letter(path[0]) || path[1] != ':') return value;
    Resolved resolved;
    if (!resolve(path, resolved)) return value;
    return resolved.host_path();
}

namespace {

// The components of an absolute host path, "." and ".." taken lexically,
// with their DOS names.
void host_components(const std::string& path, std::vector<std::string>& host,
                     std::vector<std::string>& dos)
{
    host.clear();
    dos.clear();
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!host.empty()) host.pop_back(), dos.pop_back();
            continue;
        }
        std::string folder = join("/", host);
        std::string name;
        Name found;
        std::shared_ptr<const Listing> listing = folder_listing(folder);
        if (listing && listing->find_host(part, found, true)) name = found.dos;
        if (name.empty()) name = unlisted_dos_name(folder, part);
        host.push_back(part);
        dos.push_back(name);
    }
}

}  // namespace

std::string dos_form_of_host_path(const std::string& host_path)
{
    std::vector<std::string> host, dos;
    host_components(host_path, host, dos);
    std::string text = "c:";
    if (dos.empty()) text += '/';
    for (const std::string& name : dos) {
        text += '/';
        for (char c : name) text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
    }
    return text;
}

namespace {

std::string too_deep_start;

}  // namespace

std::string unreached_start()
{
    return too_deep_start;
}

void init_drives()
{
    std::string start;
    struct stat here, there;
    const char* pwd = getenv("PWD");
    if (pwd != nullptr && pwd[0] == '/' && stat(pwd, &there) == 0 && stat(".", &here) == 0 &&
        here.st_dev == there.st_dev && here.st_ino == there.st_ino) {
        start = pwd;
    } else {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer) != nullptr) start = buffer;
    }
    Drive& c = drive_state(DRIVE_C);
    if (!start.empty()) host_components(start, c.host, c.dos);
    // DOS keeps no deeper current directory: stop at the deepest one it can.
    if (dos_text(c.dos).size() > DOS_DIR_MAX) too_deep_start = start;
    while (!c.host.empty() && dos_text(c.dos).size() > DOS_DIR_MAX) {
        c.host.pop_back();
        c.dos.pop_back();
    }
    std::string folder = join("/", c.host);
    if (start.empty() || folder != start) {
        if (chdir(folder.c_str()) != 0 && chdir("/") == 0) {
            c.host.clear();
            c.dos.clear();
        }
    }
    current_drive = DRIVE_C;
}

}  // namespace standin

using namespace standin;

int dos_current_drive()
{
    return current_drive;
}

void dos_select_drive(int drive)
{
    if (drive < 0 || drive >= 26 || drive == current_drive) return;
    std::string root = drive_root(drive);
    if (root.empty()) return;
    Drive& state = drive_state(drive);
    if (chdir(join(root, state.host).c_str()) != 0) {
        if (chdir(root.c_str()) != 0) return;
        state.host.clear();
        state.dos.clear();
    }
    current_drive = drive;
}

namespace {

// Why the last change of directory failed (dos_change_dir_failure).
const char* change_failure = nullptr;
const char TOO_DEEP[] = "Path too deep for zo";

bool refuse_change(int error)
{
    change_failure = strerror(error);
    return false;
}

// Why PATH, which resolve refused, names no folder: a part of it that is
// missing, or one that is no folder.
int unresolved_error(const std::string& path)
{
    Resolved prefix;
    std::string rest;
    if (!resolve_prefix(path, prefix, rest)) return drive_root(prefix.drive).empty() ? ENOENT : ENOTDIR;
    return is_folder(prefix.host_path()) ? ENOENT : ENOTDIR;
}

}  // namespace

const char* dos_change_dir_failure()
{
    return change_failure;
}

bool dos_change_dir(const char* path)
{
    change_failure = nullptr;
    if (path == nullptr || path[0] == '\0') return refuse_change(ENOENT);
    Resolved target;
    if (!resolve(path, target)) return refuse_change(unresolved_error(path));
    std::string host = target.host_path();
    // ".." from a folder removed with the folders above it: the nearest
    // folder above that is still there.
    std::string text = path;
    while (text.size() > 2 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    if (text == ".." && !is_folder(current_host_dir())) {
        while (!target.host.empty() && !is_folder(host)) {
            target.host.pop_back();
            target.dos.pop_back();
            host = target.host_path();
        }
    }
    if (!is_folder(host)) return refuse_change(ENOTDIR);
    if (dos_text(target.dos).size() > DOS_DIR_MAX) {
        change_failure = TOO_DEEP;
        return false;
    }
    if (target.drive == current_drive) {
        if (chdir(host.c_str()) != 0) return refuse_change(errno);
    } else if (access(host.c_str(), X_OK) != 0) {
        return refuse_change(errno);
    }
    Drive& state = drive_state(target.drive);
    state.host = target.host;
    state.dos = target.dos;
    return true;
}

bool dos_current_dir(int drive, char* buffer)
{
    int index = drive == 0 ? current_drive : drive - 1;
    if (index < 0 || index >= 26 || drive_root(index).empty()) return false;
    std::string text = dos_text(drive_state(index).dos);
    if (text.size() > DOS_DIR_MAX) return false;
    memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool dos_get_attributes(const char* path, uint16_t* attributes)
{
    if (path == nullptr || has_wildcard(path)) return false;
    Resolved target;
    if (!resolve(path, target)) return false;
    if (target.host.empty()) {
        *attributes = ATTR_DIRECTORY;
        return true;
    }
    FindRecord record;
    if (!describe(target.host_path(), target.host.back(), target.dos.back(), record)) return false;
    *attributes = record.attribute;
    return true;
}

bool dos_find_first(const char* pattern, uint8_t attributes, FindRecord* record)
{
    if (pattern == nullptr || record == nullptr) return false;
    std::string text = pattern;
    size_t split = text.find_last_of("/\\");
    if (split == std::string::npos && text.size() >= 2 && is_letter(text[0]) && text[1] == ':')
        split = 1;
    std::string folder_part = split == std::string::npos ? "" : text.substr(0, split + 1);
    std::string name = split == std::string::npos ? text : text.substr(split + 1);
    if (name.empty() || has_wildcard(folder_part)) return false;
    Resolved folder;
    if (!resolve(folder_part.empty() ? "." : folder_part, folder)) return false;
    std::string host_folder = folder.host_path();
    if (!is_folder(host_folder)) return false;

    int slot = next_slot;
    next_slot = (next_slot + 1) % SEARCH_SLOTS;
    Search& search = searches[slot];
    int old_fd = search.folder_fd;
    search = Search();  // its lookups ahead stopped first
    if (old_fd >= 0) close(old_fd);
    search.generation = ++search_generation;
    search.folder = host_folder;
    search.folder_fd = open(host_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    search.attributes = attributes;
    bool wild = has_wildcard(name);
    // "." and ".." come first (not in a root), then the folder's entries.
    if (!folder.host.empty()) {
        search.dot = wild ? wildcard_match(name, ".") : name == ".";
        search.dot_dot = wild ? wildcard_match(name, "..") : name == "..";
        search.parent = join(drive_root(folder.drive),
                             std::vector<std::string>(folder.host.begin(), folder.host.end() - 1));
    }
    if (name != "." && name != "..") {
        search.listing = folder_listing(host_folder);
        fcb_form(name.c_str(), search.want);
        search.every_name = memcmp(search.want, "???????????", 11) == 0;
        // A name without wildcards may also be the host's own spelling.
        bool listed = false;
        if (!wild && search.listing) {
            for (size_t i = 0; i < search.listing->size() && !listed; ++i)
                listed = fcb_match(search.want, search.listing->dos(i));
        }
        if (!wild && !listed && lookup(host_folder, name, search.one)) {
            search.single = true;
            search.listing = nullptr;
        }
    }
    // Only a search by wildcards goes through the whole listing.
    if (wild && search.listing && search.folder_fd >= 0 && search.listing->size() >= PREFETCHED_LISTING)
        search.prefetch = std::make_shared<Prefetch>(search.folder_fd, search.listing, search.want, search.every_name);
    return next_record(slot, 0, *record);
}

bool dos_find_next(FindRecord* record)
{
    if (record == nullptr || memcmp(record->reserved, SEARCH_MAGIC, 4) != 0) return false;
    int slot = record->reserved[4];
    uint32_t generation, position;
    memcpy(&generation, record->reserved + 5, 4);
    memcpy(&position, record->reserved + 9, 4);
    if (slot >= SEARCH_SLOTS || searches[slot].generation != generation) return false;
    return next_record(slot, position, *record);
}

int dos_open(const char* path)
{
    if (path == nullptr || has_wildcard(path)) return -1;
    Resolved target;
    if (!resolve(path, target) || target.host.empty()) return -1;
    // Opened without blocking so that a named pipe cannot hold zo up.
    int handle = open(target.host_path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return -1;
    struct stat info;
    if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(handle);
        return -1;
    }
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return handle;
}

int dos_read(int handle, void* buffer, int count)
{
    if (handle <= 2 || count < 0) return -1;
    for (;;) {
        ssize_t got = read(handle, buffer, static_cast<size_t>(count));
        if (got >= 0) return static_cast<int>(got);
        if (errno != EINTR) return -1;
    }
}

void dos_close(int handle)
{
    if (handle > 2) close(handle);
}
