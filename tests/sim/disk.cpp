// The disks of the simulated machine: drives, folders, entries, and paths
// resolved as DOS resolves them.
#include <stdio.h>

#include <map>

#include "machine_state.h"

namespace sim {
namespace detail {

namespace {

// DOS reads paths with its own lead-byte table (set_lead_bytes).
bool lead_byte(uint8_t b)
{
    const std::vector<uint8_t>& t = machine().lead_bytes;
    // The table holds pairs of first and last lead byte and ends at a zero or at its size; with
    // 81h 9Fh E0h FCh, 83h falls in the first pair. An empty table gives no lead bytes, and an odd
    // last byte is ignored.
    for (size_t i = 0; i + 1 < t.size() && t[i] != 0; i += 2)
        if (b >= t[i] && b <= t[i + 1]) return true;
    return false;
}

bool separator(char c)
{
    return c == '\\' || c == '/';
}

// A path split but not yet looked up: nothing here says that the drive or a part exists. A path
// without a drive letter gets the current drive.
struct Parsed {
    int drive = -1;
    bool absolute = false;
    std::vector<std::string> parts;
    bool trailing = false;  // ends in a separator
    bool bad = false;       // an empty component inside
};

// Cuts PATH at its separators without touching the disk. "C:\W\A.TXT" gives drive 2, absolute,
// parts W and A.TXT; "W\" gives the part W and trailing; "C:\" gives no parts and is absolute but
// not trailing.
Parsed parse_path(const std::string& path)
{
    Parsed p;
    size_t i = 0;
    if (path.size() >= 2 && path[1] == ':') {
        char letter = path[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        // 99 lies outside the 26 drives, so "1:" parses but is refused by the range checks in
        // check_drive and parent_of.
        p.drive = (letter >= 'A' && letter <= 'Z') ? letter - 'A' : 99;
        i = 2;
    } else {
        p.drive = machine().current_drive;
    }
    if (i < path.size() && separator(path[i])) {
        p.absolute = true;
        ++i;
    }
    std::string part;
    bool any = false;
    for (; i < path.size(); ++i) {
        uint8_t b = static_cast<uint8_t>(path[i]);
        // Both bytes of a character are taken together, because a trail byte may be 5Ch, the
        // backslash: 83h 5Ch must stay inside its component and not end it. A lead byte at the
        // very end of the path has no partner and is taken as an ordinary byte.
        if (lead_byte(b) && i + 1 < path.size()) {
            part += path[i];
            part += path[++i];
            any = true;
            continue;
        }
        if (separator(path[i])) {
            // Two separators in a row leave an empty component, as in "C:\W\\A". It is still
            // pushed, so callers have to test bad before they use the parts.
            if (part.empty()) p.bad = true;
            p.parts.push_back(part);
            part.clear();
            any = false;
            continue;
        }
        part += path[i];
        any = true;
    }
    if (any)
        p.parts.push_back(part);
    else if (!p.parts.empty())
        p.trailing = true;
    return p;
}

// NAME upcased equals KEY (already upcased), without making the copy: the
// fixtures look up every name they add, so this runs for each pair.
bool upcased_equals(const std::string& name, const std::string& key)
{
    if (name.size() != key.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        uint8_t b = static_cast<uint8_t>(name[i]);
        // A double-byte character has to match exactly, as upcase leaves it alone too; folding its
        // trail byte would make two different characters equal.
        if (lead_byte(b)) {
            if (name.compare(i, 2, key, i, 2) != 0) return false;
            ++i;
            continue;
        }
        if (b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 'a' + 'A');
        if (b != static_cast<uint8_t>(key[i])) return false;
    }
    return true;
}

// KEY must already be in the form the mode compares: fcb_form when DOS, upcase otherwise. In DOS
// mode names that differ only past 8.3 are the same, so "LONGNAME1.TXT" equals "LONGNAME2.TXT";
// fixtures keep them apart.
bool same_name(const std::string& name, const std::string& key, bool dos)
{
    return dos ? fcb_form(name) == key : upcased_equals(name, key);
}

// The key is made once, before the loop, in the form same_name expects. Among folders that match,
// the first in stored order wins. The pointer stays owned by the parent's children.
Node* child_folder(Node* folder, const std::string& name, bool dos)
{
    std::string key = dos ? fcb_form(name) : upcase(name);
    for (auto& c : folder->children) {
        if (!c->is_folder()) continue;
        if (same_name(c->entry.name, key, dos)) return c.get();
    }
    return nullptr;
}

// Finds files and folders alike, but passes over entries with bit 08h and without 10h, so a file
// may carry the same name as the volume label and a lookup never returns the label.
Node* child_entry(Node* folder, const std::string& name, bool dos)
{
    std::string key = dos ? fcb_form(name) : upcase(name);
    for (auto& c : folder->children) {
        if ((c->entry.attribute & 0x08) && !(c->entry.attribute & 0x10)) continue;  // label
        if (same_name(c->entry.name, key, dos)) return c.get();
    }
    return nullptr;
}

// The current directory is kept as names and walked afresh at each call, so a folder removed or
// renamed in the meantime leaves no dangling pointer: the drive then falls back to its root. DRIVE
// must be 0 to 25.
Node* current_folder(int drive)
{
    Drive& d = machine().drives[drive];
    Node* folder = &d.root;
    for (const std::string& name : d.current) {
        Node* next = child_folder(folder, name, false);
        if (next == nullptr) return &d.root;
        folder = next;
    }
    return folder;
}

// Callers run this before they index drives, since it is what turns -1 or 99 into NoDrive. A drive
// in state NoDirectory is reported like an absent one.
Lookup check_drive(int drive)
{
    if (drive < 0 || drive >= 26) return Lookup::NoDrive;
    switch (machine().drives[drive].state) {
    case DriveState::Absent:
    case DriveState::NoDirectory: return Lookup::NoDrive;
    case DriveState::NotReady: return Lookup::NotReady;
    case DriveState::Ready: return Lookup::Ok;
    }
    return Lookup::NoDrive;
}

// Walks one component; false when it names no folder.
bool step(Node** folder, const std::string& part, bool dos)
{
    // "." stays where it is, even in the root, while ".." in the root fails. *folder changes only
    // on success.
    if (part == ".") return true;
    if (part == "..") {
        if ((*folder)->parent == nullptr) return false;
        *folder = (*folder)->parent;
        return true;
    }
    // A wildcard may not name a folder on the way. fcb_form turns "*" into question marks, and
    // same_name would compare those as plain characters, not as a pattern.
    if (dos && has_wildcards(part)) return false;
    Node* next = child_folder(*folder, part, dos);
    if (next == nullptr) return false;
    *folder = next;
    return true;
}

// Depth first, beginning with NODE itself, so that the id of a drive's root is found as well.
// Files are skipped: only folders are looked up by id.
Node* find_in(Node* node, uint32_t id)
{
    if (node->id == id) return node;
    for (auto& c : node->children) {
        if (!c->is_folder()) continue;
        if (Node* found = find_in(c.get(), id)) return found;
    }
    return nullptr;
}

// Keys are full paths, such as "C:\W\A.TXT". If a folder holds two entries of one name, which
// add_raw_entry allows, the later one replaces the earlier in the map.
void collect(const std::string& prefix, Node* folder, std::map<std::string, Entry>* disk)
{
    for (auto& c : folder->children) {
        std::string path = prefix + c->entry.name;
        (*disk)[path] = c->entry;
        if (c->is_folder()) collect(path + "\\", c.get(), disk);
    }
}

}  // namespace

// Only a to z change. The byte after a lead byte is stepped over: with 83h as a lead byte, 83h 76h
// stays as it is, though 76h alone is "v" and would become "V".
std::string upcase(const std::string& text)
{
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        uint8_t b = static_cast<uint8_t>(out[i]);
        if (lead_byte(b)) {
            ++i;
            continue;
        }
        if (b >= 'a' && b <= 'z') out[i] = static_cast<char>(b - 'a' + 'A');
    }
    return out;
}

bool has_wildcards(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}

// The 11 characters DOS compares: name padded to 8, extension to 3, no dot, upper case. "a.txt"
// becomes "A", seven blanks, "TXT"; "longname1.text" becomes "LONGNAMETEX".
std::string fcb_form(const std::string& name)
{
    std::string out(11, ' ');
    // These two would otherwise be split at their first dot and both end up as 11 blanks.
    if (name == "." || name == "..") {
        out.replace(0, name.size(), name);
        return out;
    }
    std::string up = upcase(name);
    size_t dot = up.find('.');
    std::string base = up.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : up.substr(dot + 1);
    size_t second = ext.find('.');
    // What follows a second dot is dropped: "a.b.c" has the extension "B".
    if (second != std::string::npos) ext.resize(second);
    auto fill = [&out](const std::string& part, size_t at, size_t width) {
        for (size_t i = 0; i < width && i < part.size(); ++i) {
            if (part[i] == '*') {
                for (size_t j = i; j < width; ++j) out[at + j] = '?';
                return;
            }
            out[at + i] = part[i];
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return out;
}

// PATTERN_FCB must be 11 characters from fcb_form. A question mark also matches the padding, so
// "*.*" matches a name with no extension.
bool fcb_match(const std::string& pattern_fcb, const std::string& name)
{
    std::string n = fcb_form(name);
    for (size_t i = 0; i < 11; ++i)
        if (pattern_fcb[i] != '?' && pattern_fcb[i] != n[i]) return false;
    return true;
}

// Counts from 1, so 0 can stand for no id yet. A search record in dos.cpp keeps a folder's id
// instead of its pointer, which is why an id must not be given to a second node.
uint32_t new_id()
{
    static uint32_t last = 0;
    return ++last;
}

// Null when the folder has been removed since its id was taken; search_on then ends the search.
// The drive's state is left to the caller to check.
Node* find_folder(int drive, uint32_t id)
{
    if (drive < 0 || drive >= 26) return nullptr;
    return find_in(&machine().drives[drive].root, id);
}

// Walks all components but the last, which need not exist: it may be a wildcard pattern or a new
// name. For "C:\W\A.TXT" the folder is W and last is "A.TXT". out->drive is set even on failure,
// while the other fields are set only on Ok.
Lookup resolve_parent(const std::string& path, Resolved* out)
{
    Parsed p = parse_path(path);
    out->drive = p.drive;
    Lookup drive = check_drive(p.drive);
    if (drive != Lookup::Ok) return drive;
    if (p.bad) return Lookup::NotFound;
    Node* folder = p.absolute ? &machine().drives[p.drive].root : current_folder(p.drive);
    // After a trailing separator every part is a folder to walk and last stays empty. With no
    // parts, as in "C:" or "C:\", nothing is walked; the check for empty keeps size() - 1 from
    // wrapping around.
    size_t walk = p.trailing ? p.parts.size() : (p.parts.empty() ? 0 : p.parts.size() - 1);
    for (size_t i = 0; i < walk; ++i)
        if (!step(&folder, p.parts[i], true)) return Lookup::NotFound;
    out->folder = folder;
    out->last = (p.trailing || p.parts.empty()) ? "" : p.parts.back();
    out->root = out->last.empty() && folder->parent == nullptr;
    return Lookup::Ok;
}

// *drive is set in every case, *folder only on Ok. An empty last component means that
// resolve_parent has already arrived at the folder itself.
Lookup resolve_folder(const std::string& path, int* drive, Node** folder)
{
    Resolved r;
    Lookup l = resolve_parent(path, &r);
    *drive = r.drive;
    if (l != Lookup::Ok) return l;
    Node* f = r.folder;
    if (!r.last.empty() && !step(&f, r.last, true)) return Lookup::NotFound;
    *folder = f;
    return Lookup::Ok;
}

// Finds the stored entry, so a path that names only a place fails: "C:\" and "C:\W\" have no last
// component and give NotFound.
Lookup resolve_entry(const std::string& path, int* drive, Node** node)
{
    Resolved r;
    Lookup l = resolve_parent(path, &r);
    *drive = r.drive;
    if (l != Lookup::Ok) return l;
    if (r.last.empty() || has_wildcards(r.last)) return Lookup::NotFound;
    Node* f = r.folder;
    if (r.last == "." || r.last == "..") {
        // A root has no directory entry of its own, so "." in the root, or ".." from a first-level
        // folder, is NotFound although the folder exists.
        if (!step(&f, r.last, true) || f->parent == nullptr) return Lookup::NotFound;
        *node = f;
        return Lookup::Ok;
    }
    Node* found = child_entry(f, r.last, true);
    if (found == nullptr) return Lookup::NotFound;
    *node = found;
    return Lookup::Ok;
}

std::string folder_path(int drive, Node* folder)
{
    std::vector<std::string> names;
    // Climbs from the folder and inserts each name in front, which puts them in order from the
    // root. The root is left out, so it gives "C:\", while W gives "C:\W" with no separator at the
    // end.
    for (Node* n = folder; n != nullptr && n->parent != nullptr; n = n->parent)
        names.insert(names.begin(), n->entry.name);
    std::string out;
    out += static_cast<char>('A' + drive);
    out += ":\\";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += '\\';
        out += names[i];
    }
    return out;
}

std::string current_path()
{
    int drive = machine().current_drive;
    return folder_path(drive, current_folder(drive));
}

// A drive that is not ready still counts; only Absent and NoDirectory are left out.
std::vector<std::string> drive_dirs()
{
    std::vector<std::string> dirs;
    for (int d = 0; d < 26; ++d)
        if (machine().drives[d].state != DriveState::Absent && machine().drives[d].state != DriveState::NoDirectory)
            dirs.push_back(folder_path(d, current_folder(d)));
    return dirs;
}

// Drive states are not consulted, so the contents of a drive that is absent or not ready are
// collected too.
void collect_disk(std::map<std::string, Entry>* disk)
{
    for (int d = 0; d < 26; ++d) {
        std::string prefix = std::string(1, static_cast<char>('A' + d)) + ":\\";
        collect(prefix, &machine().drives[d].root, disk);
    }
}

// ---- Fixture and in-child disk changes: names compared as given ----

namespace {

// For mistakes in a test's own setup, not for failures zo should see. Inside the child of a run
// the message goes through abandon.
[[noreturn]] void fixture_error(const std::string& what, const std::string& path)
{
    fprintf(stderr, "sim: %s: \"%s\"\n", what.c_str(), path.c_str());
    if (in_child()) abandon("sim: " + what + ": " + path);
    abort();
}

// The folder that holds the last component of PATH (created when CREATE),
// and that component.
Node* parent_of(const std::string& path, bool create, std::string* last, int* drive_out)
{
    // Unlike resolve_parent this does not ask whether the drive is ready, so a fixture can fill or
    // change a drive in state NotReady. Names are compared in full, not cut to 8.3.
    Parsed p = parse_path(path);
    if (p.drive < 0 || p.drive >= 26 || p.bad) fixture_error("bad path", path);
    Drive& d = machine().drives[p.drive];
    if (create && d.state == DriveState::Absent) d.state = DriveState::Ready;
    *drive_out = p.drive;
    Node* folder = p.absolute ? &d.root : current_folder(p.drive);
    if (p.parts.empty()) {
        last->clear();
        return folder;
    }
    size_t walk = p.trailing ? p.parts.size() : p.parts.size() - 1;
    for (size_t i = 0; i < walk; ++i) {
        const std::string& part = p.parts[i];
        if (step(&folder, part, false)) continue;
        // Null means a missing folder when not creating, or a ".." above the root, which cannot be
        // created.
        if (!create || part == "..") return nullptr;
        auto node = std::make_unique<Node>();
        node->entry.name = upcase(part);
        node->entry.attribute = 0x10;
        node->id = new_id();
        node->parent = folder;
        // The raw pointer is taken before the move. It stays valid because children holds
        // unique_ptrs: growing the vector moves those, not the nodes.
        Node* raw = node.get();
        folder->children.push_back(std::move(node));
        folder = raw;
    }
    *last = p.trailing ? "" : p.parts.back();
    return folder;
}

// A path that ends in a separator or "." gives the folder itself, possibly a root, so callers that
// detach the result first check that it has a parent. Volume labels are not found, as child_entry
// skips them.
Node* existing(const std::string& path, int* drive)
{
    std::string last;
    Node* folder = parent_of(path, false, &last, drive);
    if (folder == nullptr) return nullptr;
    if (last.empty() || last == ".") return folder;
    if (last == "..") return folder->parent;
    return child_entry(folder, last, false);
}

// Reuses a node of the same name, so its id, content and dates survive until the caller sets them;
// otherwise adds one at the end. Missing parent folders are created on the way.
Node* make_entry(const std::string& path, uint8_t attribute)
{
    std::string last;
    int drive;
    Node* folder = parent_of(path, true, &last, &drive);
    if (folder == nullptr || last.empty() || last == "." || last == "..")
        fixture_error("no entry name in path", path);
    Node* node = child_entry(folder, last, false);
    if (node == nullptr) {
        auto created = std::make_unique<Node>();
        created->entry.name = upcase(last);
        created->id = new_id();
        created->parent = folder;
        node = created.get();
        folder->children.push_back(std::move(created));
    } else if ((node->entry.attribute & 0x10) && !(attribute & 0x10)) {
        // A folder that becomes a file loses its subtree, since a file must have no children.
        node->children.clear();
    }
    node->entry.attribute = attribute;
    return node;
}

// The folder DIR names, created as needed.
Node* folder_at(const std::string& dir, int* drive)
{
    std::string last;
    bool ends = !dir.empty() && (separator(dir.back()) || dir.back() == ':');
    // The added separator makes parent_of treat the last component as a folder and create it.
    // After a colon none is added, because "C:" means the current folder there and "C:\" the root;
    // after a separator a second one would be a bad path.
    Node* folder = parent_of(ends ? dir : dir + "\\", true, &last, drive);
    if (folder == nullptr) fixture_error("no folder", dir);
    return folder;
}

// NODE must have a parent, so never pass a root. Ownership goes to the caller: dropping the result
// destroys the node and all below it.
std::unique_ptr<Node> detach(Node* node)
{
    Node* parent = node->parent;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        if (it->get() == node) {
            std::unique_ptr<Node> out = std::move(*it);
            parent->children.erase(it);
            return out;
        }
    }
    return nullptr;
}

// Every copied node gets its own id, or find_folder could take the copy for the source. The caller
// has to put the result into PARENT's children; only the parent link is set here.
std::unique_ptr<Node> deep_copy(const Node& from, Node* parent)
{
    auto node = std::make_unique<Node>();
    node->entry = from.entry;
    node->id = new_id();
    node->parent = parent;
    for (auto& c : from.children) node->children.push_back(deep_copy(*c, node.get()));
    return node;
}

}  // namespace

}  // namespace detail

using namespace detail;

// The year since 1980 goes into the bits from 9 up, the month into 5 to 8, the day into 0 to 4:
// 1995-12-31 is 15, 12 and 31, packed as 1F9Fh. Nothing is range-checked.
uint16_t pack_date(int year, int month, int day)
{
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

// Seconds are kept in steps of two, so an odd one is rounded down: 13:45:31 packs 13, 45 and 15
// into 6DAFh and reads back as 13:45:30.
uint16_t pack_time(int hour, int minute, int second)
{
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

void set_drive(char letter, DriveState state)
{
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') fixture_error("no such drive", std::string(1, letter));
    // Only the state changes; folders and the current directory stay, so a drive can go NotReady
    // and come back with its contents.
    machine().drives[letter - 'A'].state = state;
}

void make_dir(const std::string& path, uint16_t date, uint16_t time)
{
    Node* node = make_entry(path, 0x10);
    node->entry.date = date;
    node->entry.time = time;
    node->entry.size = 0;
    if (node->id == 0) node->id = new_id();
}

// SIZE is what a listing shows and is independent of the content, which dos_read goes by and which
// this leaves alone. Use write_file for a file that is to be read.
void make_file(const std::string& path, uint32_t size, uint16_t date, uint16_t time, uint8_t attribute)
{
    Node* node = make_entry(path, attribute);
    node->entry.size = size;
    node->entry.date = date;
    node->entry.time = time;
}

void write_file(const std::string& path, const std::string& content)
{
    int drive;
    Node* node = existing(path, &drive);
    // An existing file keeps its attribute, date and time; only a new one, or a folder turned into
    // a file, goes through make_entry.
    if (node == nullptr || node->is_folder()) node = make_entry(path, 0x20);
    node->entry.content = content;
    node->entry.size = static_cast<uint32_t>(content.size());
}

// Stores the entry exactly as given: no upper case, no check of the name or for duplicates. This
// allows directory contents that make_file and make_dir would not produce.
void add_raw_entry(const std::string& dir, const Entry& entry)
{
    int drive;
    Node* folder = folder_at(dir, &drive);
    auto node = std::make_unique<Node>();
    node->entry = entry;
    node->id = new_id();
    node->parent = folder;
    folder->children.push_back(std::move(node));
}

void set_volume_label(char drive, const std::string& label)
{
    if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 'a' + 'A');
    if (drive < 'A' || drive > 'Z') fixture_error("no such drive", std::string(1, drive));
    Drive& d = machine().drives[drive - 'A'];
    if (d.state == DriveState::Absent) d.state = DriveState::Ready;
    std::string name = upcase(label.substr(0, 11));
    // Stored with a dot after the eighth character, so that fcb_form gives back all 11:
    // "MYDISKLABEL" is kept as "MYDISKLA.BEL". Without the dot the last three would be lost in a
    // match.
    if (name.size() > 8) name = name.substr(0, 8) + "." + name.substr(8);
    for (auto& c : d.root.children) {
        if (c->entry.attribute == 0x08) {
            c->entry.name = name;
            return;
        }
    }
    auto node = std::make_unique<Node>();
    node->entry.name = name;
    node->entry.attribute = 0x08;
    node->id = new_id();
    node->parent = &d.root;
    d.root.children.insert(d.root.children.begin(), std::move(node));
}

// Creates the folder if needed and also makes its drive the current one, which dos_change_dir does
// not do.
void set_current(const std::string& path)
{
    int drive;
    Node* folder = folder_at(path, &drive);
    Drive& d = machine().drives[drive];
    d.current.clear();
    for (Node* n = folder; n->parent != nullptr; n = n->parent) d.current.insert(d.current.begin(), n->entry.name);
    machine().current_drive = drive;
}

void remove_path(const std::string& path)
{
    int drive;
    Node* node = existing(path, &drive);
    if (node == nullptr || node->parent == nullptr) return;
    detach(node);
}

// An existing folder as TO takes the entry in under its old name; otherwise the last component of
// TO is the new name and its folder must exist. A missing source or a root is ignored.
void rename_path(const std::string& from, const std::string& to)
{
    int drive;
    Node* node = existing(from, &drive);
    if (node == nullptr || node->parent == nullptr) return;
    int to_drive;
    Node* target = existing(to, &to_drive);
    std::string name = node->entry.name;
    Node* folder;
    if (target != nullptr && target->is_folder()) {
        folder = target;
    } else {
        std::string last;
        folder = parent_of(to, false, &last, &to_drive);
        if (folder == nullptr || last.empty()) return;
        if (target != nullptr) detach(target);
        name = upcase(last);
    }
    // Climbs from the destination to the root; meeting NODE there means a folder would move into
    // its own subtree, which would cut it off from the drive and make the parent links a loop.
    for (Node* n = folder; n != nullptr; n = n->parent)
        if (n == node) return;  // into itself
    // The node itself moves, so its id and subtree stay the same; only its name, parent link and
    // owner change.
    std::unique_ptr<Node> moved = detach(node);
    moved->entry.name = name;
    moved->parent = folder;
    folder->children.push_back(std::move(moved));
}

// Chooses the destination as rename_path does. Folders are copied with all they hold, and entry
// data such as dates and attributes comes along.
void copy_file(const std::string& from, const std::string& to)
{
    int drive;
    Node* node = existing(from, &drive);
    if (node == nullptr || node->parent == nullptr) return;
    int to_drive;
    Node* target = existing(to, &to_drive);
    Node* folder;
    std::string name = node->entry.name;
    if (target != nullptr && target->is_folder()) {
        folder = target;
        if (Node* same = child_entry(folder, name, false)) detach(same);
    } else {
        std::string last;
        folder = parent_of(to, false, &last, &to_drive);
        if (folder == nullptr || last.empty()) return;
        if (target != nullptr) detach(target);
        name = upcase(last);
    }
    // The copy is finished before it is attached, so copying a folder into one of its own
    // subfolders ends and does not include the copy itself.
    std::unique_ptr<Node> copy = deep_copy(*node, folder);
    copy->entry.name = name;
    folder->children.push_back(std::move(copy));
}

}  // namespace sim
