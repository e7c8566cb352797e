// DOS names for host names: the 8.3 capitals a DOS emulator lists, short
// aliases for the rest, the listings of host folders kept while they are
// unchanged, and the DOS wildcard match.
#include <dirent.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/posix/standin.h"

namespace standin {

namespace {

bool name_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-';
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
}

std::string upper(const std::string& text)
{
    std::string result = text;
    for (char& c : result) c = upper(c);
    return result;
}

bool has_capital(std::string_view name)
{
    for (char c : name)
        if (c >= 'A' && c <= 'Z') return true;
    return false;
}

// Ids of names, found by a key that each id's name gives (open addressing;
// a slot holds the id plus one, 0 when empty).
class Index {
public:
    // The id whose key (as KEY_OF gives it) is KEY, or -1.
    template <class KeyOf>
    int64_t find(std::string_view key, const KeyOf& key_of) const
    {
        if (slots_.empty()) return -1;
        size_t mask = slots_.size() - 1;
        for (size_t at = hash(key) & mask;; at = (at + 1) & mask) {
            uint32_t slot = slots_[at];
            if (slot == 0) return -1;
            if (key_of(slot - 1) == key) return slot - 1;
        }
    }

    template <class KeyOf>
    void insert(uint32_t id, const KeyOf& key_of)
    {
        if ((count_ + 1) * 2 > slots_.size()) grow(count_ + 1, key_of);
        place(id + 1, key_of(id));
        ++count_;
    }

    // Room for COUNT ids without growing: the slots stay at most half full.
    template <class KeyOf>
    void reserve(size_t count, const KeyOf& key_of)
    {
        if (count * 2 > slots_.size()) grow(count, key_of);
    }

private:
    template <class KeyOf>
    void grow(size_t count, const KeyOf& key_of)
    {
        size_t size = slots_.empty() ? 64 : slots_.size() * 2;
        while (size < 2 * count) size *= 2;
        std::vector<uint32_t> old(size, 0);
        old.swap(slots_);
        for (uint32_t slot : old)
            if (slot != 0) place(slot, key_of(slot - 1));
    }

    static size_t hash(std::string_view key) { return std::hash<std::string_view>()(key); }

    void place(uint32_t slot, std::string_view key)
    {
        size_t mask = slots_.size() - 1;
        size_t at = hash(key) & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }

    std::vector<uint32_t> slots_;
    size_t count_ = 0;
};

// NAME in capitals into OUT (13 bytes) when it is a name a DOS directory
// could hold as it is; false otherwise.
bool plain_form(std::string_view name, char* out)
{
    size_t dot = name.find('.');
    size_t base = dot == std::string_view::npos ? name.size() : dot;
    size_t ext = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
    if (base == 0 || base > 8 || name[0] == '-') return false;
    if (dot != std::string_view::npos && (ext == 0 || ext > 3)) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i == dot) {
            out[i] = '.';
            continue;
        }
        if (!name_char(name[i])) return false;
        out[i] = upper(name[i]);
    }
    out[name.size()] = '\0';
    return true;
}

}  // namespace

// Every name seen in one host folder while zo runs, with the DOS name it
// was given; an id is never taken back, so neither is its DOS name.
struct Registry {
    struct DosName {
        char text[13];
    };
    std::vector<char> text;         // the host names, each ended by a NUL
    std::vector<uint32_t> host_at;  // by id: where its host name begins
    std::vector<DosName> dos;       // by id, in capitals
    Index by_host, by_dos;
    // The number to try first for the next alias of a base and extension:
    // every number below it is taken, so giving out aliases stays linear.
    std::unordered_map<std::string, unsigned> next_number;

    const char* host(uint32_t id) const { return &text[host_at[id]]; }
    std::string_view host_view(uint32_t id) const
    {
        size_t end = id + 1 < host_at.size() ? host_at[id + 1] : text.size();
        return std::string_view(&text[host_at[id]], end - host_at[id] - 1);
    }

    int64_t id_of_host(std::string_view name) const
    {
        return by_host.find(name, [this](uint32_t id) { return host_view(id); });
    }
    int64_t id_of_dos(std::string_view name) const
    {
        return by_dos.find(name, [this](uint32_t id) { return std::string_view(dos[id].text); });
    }

    uint32_t add(std::string_view host, const char* name)
    {
        uint32_t id = static_cast<uint32_t>(host_at.size());
        host_at.push_back(static_cast<uint32_t>(text.size()));
        text.insert(text.end(), host.begin(), host.end());
        text.push_back('\0');
        DosName entry{};
        strncpy(entry.text, name, sizeof entry.text - 1);
        dos.push_back(entry);
        by_host.insert(id, [this](uint32_t at) { return host_view(at); });
        by_dos.insert(id, [this](uint32_t at) { return std::string_view(dos[at].text); });
        return id;
    }

    // The first free alias "BASE~N.EXT" for HOST: the first letters and
    // digits of its name (after leading dots) before its last dot, and the
    // first three after it.
    std::string alias(std::string_view host)
    {
        size_t lead = host.find_first_not_of('.');
        std::string_view name = lead == std::string_view::npos ? std::string_view() : host.substr(lead);
        size_t dot = name.rfind('.');
        // Only 6 characters of the base can show beside the shortest tail.
        char base[7], ext[4];
        size_t base_length = 0, ext_length = 0;
        for (size_t i = 0; i < name.size() && i < dot && base_length < 6; ++i)
            if (name_char(name[i])) base[base_length++] = upper(name[i]);
        for (size_t i = dot + 1; dot != std::string_view::npos && i < name.size() && ext_length < 3; ++i)
            if (name_char(name[i])) ext[ext_length++] = upper(name[i]);
        // A listed name never begins with '-': a program would take it for an option.
        if (base_length > 0 && base[0] == '-') base[0] = '_';
        if (base_length == 0) base[base_length++] = '_';
        // Bases alike in their first 6 characters share their aliases' numbers.
        std::string key(base, base_length);
        key += '.';
        key.append(ext, ext_length);
        unsigned& next = next_number[key];
        if (next == 0) next = 1;
        for (;; ++next) {
            char digits[10];
            size_t count = 0;
            for (unsigned value = next; value != 0 && count < sizeof digits; value /= 10)
                digits[count++] = static_cast<char>('0' + value % 10);
            // BASE~N.EXT, the base cut so that BASE~N fits in 8.
            char candidate[24];
            size_t length = std::min(base_length, count < 7 ? 7 - count : 0);
            memcpy(candidate, base, length);
            candidate[length++] = '~';
            while (count > 0) candidate[length++] = digits[--count];
            if (ext_length > 0) {
                candidate[length++] = '.';
                memcpy(candidate + length, ext, ext_length);
                length += ext_length;
            }
            if (id_of_dos(std::string_view(candidate, length)) < 0) {
                ++next;
                return std::string(candidate, length);
            }
        }
    }

    void reserve(size_t count)
    {
        by_host.reserve(count, [this](uint32_t id) { return host_view(id); });
        by_dos.reserve(count, [this](uint32_t id) { return std::string_view(dos[id].text); });
    }

    // The id of HOST when it has a DOS name or can have its own spelling
    // in capitals (it has it then); -1 when it needs an alias.
    int64_t known_or_plain(std::string_view host)
    {
        int64_t known = id_of_host(host);
        if (known >= 0) return known;
        char plain[13];
        if (!plain_form(host, plain) || id_of_dos(plain) >= 0) return -1;
        return add(host, plain);
    }

    // The id of HOST, given its DOS name now when it has none.
    uint32_t name(std::string_view host)
    {
        int64_t known = known_or_plain(host);
        if (known >= 0) return static_cast<uint32_t>(known);
        return add(host, alias(host).c_str());
    }
};

namespace {

struct Folder {
    Registry registry;
    std::shared_ptr<const Listing> listing;
};

std::unordered_map<std::string, Folder>& folders()
{
    static std::unordered_map<std::string, Folder> known;
    return known;
}

int64_t nanoseconds(const struct timespec& when)
{
    return static_cast<int64_t>(when.tv_sec) * 1000000000 + when.tv_nsec;
}

// A folder's stamps tick coarser than the clock (2 s on FAT; a kernel tick
// elsewhere): only a listing read this long after the folder's last change
// is sure to see any later change as a new stamp.
const int64_t SETTLE_NS = 2000000000;

}  // namespace

bool FolderStamp::operator==(const FolderStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           links == other.links && modified == other.modified && changed == other.changed;
}

namespace {

// The stamp of FOLDER; false when it is no folder.
bool read_stamp(const std::string& folder, FolderStamp& stamp)
{
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = static_cast<uint64_t>(info.st_size);
    stamp.links = info.st_nlink;
    stamp.modified = nanoseconds(info.st_mtim);
    stamp.changed = nanoseconds(info.st_ctim);
    return true;
}

}  // namespace

const char* Listing::host(size_t i) const
{
    return registry_->host(ids_[i]);
}

const char* Listing::dos(size_t i) const
{
    return registry_->dos[ids_[i]].text;
}

bool Listing::holds(uint32_t id) const
{
    std::string_view host = registry_->host_view(id);
    auto at = std::lower_bound(ids_.begin(), ids_.end(), host, [this](uint32_t entry, std::string_view key) {
        return registry_->host_view(entry) < key;
    });
    return at != ids_.end() && *at == id;
}

Listing::Match Listing::find_dos(const std::string& name, Name& found) const
{
    if (name.empty() || name.size() > 12) return NONE;
    int64_t id = registry_->id_of_dos(upper(name));
    if (id < 0) return NONE;
    found = {registry_->host(id), registry_->dos[id].text};
    return holds(static_cast<uint32_t>(id)) ? LISTED : GONE;
}

bool Listing::find_host(const std::string& name, Name& found, bool exact) const
{
    int64_t id = registry_->id_of_host(name);
    if (id >= 0 && holds(static_cast<uint32_t>(id))) {
        found = {registry_->host(id), registry_->dos[id].text};
        return true;
    }
    if (exact) return false;
    std::string wanted = upper(name);
    for (uint32_t entry : ids_) {
        std::string_view host = registry_->host_view(entry);
        if (host.size() == wanted.size() && upper(std::string(host)) == wanted) {
            found = {std::string(host), registry_->dos[entry].text};
            return true;
        }
    }
    return false;
}

Listing::Match Listing::find_typed(const std::string& name, Name& found) const
{
    Match by_dos = find_dos(name, found);
    Name exact;
    if (!find_host(name, exact, true)) return by_dos;
    // zo forms its command lines of the listing's names in small letters:
    // such a word that is another entry's DOS name names that entry.
    if (by_dos != NONE && found.host != exact.host && !has_capital(name)) return by_dos;
    found = exact;
    return LISTED;
}

bool plain_dos_name(const std::string& name)
{
    char plain[13];
    return plain_form(name, plain);
}

namespace {

// STARTS, the names' starts in TEXT, in the order of strcmp: by their first
// eight bytes as one number (zeros after a name's end), then by strcmp of
// the rest where those are alike, so that most comparisons are of numbers.
void sort_names(const std::vector<char>& text, std::vector<uint32_t>& starts)
{
    std::vector<std::pair<uint64_t, uint32_t>> keyed(starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        const char* name = &text[starts[i]];
        uint64_t key = 0;
        bool ended = false;
        for (int k = 0; k < 8; ++k) {
            uint8_t byte = ended ? 0 : static_cast<uint8_t>(name[k]);
            if (byte == 0) ended = true;
            key = (key << 8) | byte;
        }
        keyed[i] = {key, starts[i]};
    }
    std::sort(keyed.begin(), keyed.end(), [&text](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        // Alike in eight bytes: the rest decides, unless both have ended.
        if ((a.first & 0xFF) == 0) return false;
        return strcmp(&text[a.second + 8], &text[b.second + 8]) < 0;
    });
    for (size_t i = 0; i < starts.size(); ++i) starts[i] = keyed[i].second;
}

}  // namespace

std::shared_ptr<const Listing> folder_listing(const std::string& folder)
{
    Folder& state = folders()[folder];
    FolderStamp before;
    if (!read_stamp(folder, before)) return nullptr;
    if (state.listing && state.listing->settled_ && state.listing->stamp_ == before) return state.listing;

    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return nullptr;
    // The names end to end, each ended by a NUL, sorted through their starts.
    std::vector<char> text;
    std::vector<uint32_t> starts;
    while (dirent* entry = readdir(dir)) {
        const char* host = entry->d_name;
        if (strcmp(host, ".") == 0 || strcmp(host, "..") == 0) continue;
        starts.push_back(static_cast<uint32_t>(text.size()));
        text.insert(text.end(), host, host + strlen(host) + 1);
    }
    closedir(dir);
    sort_names(text, starts);

    auto listing = std::make_shared<Listing>();
    Registry& registry = state.registry;
    if (registry.host_at.empty()) registry.reserve(starts.size());
    listing->registry_ = &registry;
    listing->ids_.resize(starts.size());
    // Names given out before keep theirs and plain names take their own
    // spelling, those already in small letters first (of README and readme,
    // readme is the listing's "readme": the name a user types for it); then
    // the rest get aliases, in the order of host names.
    std::vector<bool> aliased(starts.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < starts.size(); ++i) {
            const char* host = &text[starts[i]];
            if (has_capital(host) != (pass == 1)) continue;
            int64_t id = registry.known_or_plain(host);
            if (id >= 0)
                listing->ids_[i] = static_cast<uint32_t>(id);
            else
                aliased[i] = true;
        }
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        if (!aliased[i]) continue;
        std::string_view host = &text[starts[i]];
        listing->ids_[i] = registry.add(host, registry.alias(host).c_str());
    }

    // A change while the folder was read, or one too recent for its stamp
    // to show the next one, means reading it again next time.
    FolderStamp after;
    listing->stamp_ = before;
    listing->settled_ = read_stamp(folder, after) && after == before &&
                        std::max(after.modified, after.changed) + SETTLE_NS <= nanoseconds(now);
    state.listing = listing;
    return listing;
}

bool folder_names(const std::string& folder, std::vector<Name>& names)
{
    names.clear();
    std::shared_ptr<const Listing> listing = folder_listing(folder);
    if (!listing) return false;
    names.reserve(listing->size());
    for (size_t i = 0; i < listing->size(); ++i) names.push_back({listing->host(i), listing->dos(i)});
    return true;
}

std::string unlisted_dos_name(const std::string& folder, const std::string& host)
{
    Registry& registry = folders()[folder].registry;
    return registry.dos[registry.name(host)].text;
}

bool remembered_host(const std::string& folder, const std::string& dos, std::string& host)
{
    auto known = folders().find(folder);
    if (known == folders().end() || dos.size() > 12) return false;
    int64_t id = known->second.registry.id_of_dos(upper(dos));
    if (id < 0) return false;
    host = known->second.registry.host(id);
    return true;
}

void fcb_form(const char* name, char form[11])
{
    memset(form, ' ', 11);
    bool special = strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
    const char* dot = special ? nullptr : strchr(name, '.');
    const char* base_end = dot != nullptr ? dot : name + strlen(name);
    auto fill = [form](const char* part, const char* end, int start, int width) {
        for (int i = 0; part + i < end && i < width; ++i) {
            if (part[i] == '*') {
                for (int j = i; j < width; ++j) form[start + j] = '?';
                return;
            }
            form[start + i] = upper(part[i]);
        }
    };
    fill(name, base_end, 0, 8);
    if (dot != nullptr) fill(dot + 1, dot + 1 + strlen(dot + 1), 8, 3);
}

bool fcb_match(const char want[11], const char* name)
{
    char have[11];
    fcb_form(name, have);
    for (int i = 0; i < 11; ++i)
        if (want[i] != '?' && want[i] != have[i]) return false;
    return true;
}

bool wildcard_match(const std::string& pattern, const std::string& name)
{
    // "." and ".." are names of their own, not an extension.
    if (pattern == "." || pattern == "..") return pattern == name;
    char want[11];
    fcb_form(pattern.c_str(), want);
    return fcb_match(want, name.c_str());
}

}  // namespace standin
