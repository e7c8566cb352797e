// DOS names for host names: the 8.3 capitals a DOS emulator lists, short
// aliases for the rest, and the DOS wildcard match.
#include <dirent.h>

#include <algorithm>
#include <map>
#include <set>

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

// The characters of TEXT that a DOS name may hold, in capitals.
std::string kept_chars(const std::string& text)
{
    std::string result;
    for (char c : text)
        if (name_char(c)) result += upper(c);
    return result;
}

// The first free alias "BASE~N.EXT" for HOST among USED.
std::string make_alias(const std::string& host, const std::set<std::string>& used)
{
    std::string name = host;
    size_t lead = name.find_first_not_of('.');
    name = lead == std::string::npos ? std::string() : name.substr(lead);
    size_t dot = name.rfind('.');
    std::string base = kept_chars(name.substr(0, dot));
    std::string ext = dot == std::string::npos ? std::string() : kept_chars(name.substr(dot + 1));
    // A listed name never begins with '-': a program would take it for an option.
    if (!base.empty() && base[0] == '-') base[0] = '_';
    if (base.empty()) base = "_";
    if (ext.size() > 3) ext.resize(3);
    for (unsigned number = 1;; ++number) {
        std::string tail = "~" + std::to_string(number);
        std::string alias = base.substr(0, 8 - tail.size()) + tail;
        if (!ext.empty()) alias += "." + ext;
        if (used.count(alias) == 0) return alias;
    }
}

// Every host name's DOS name handed out so far, per host folder, so that
// a listed alias keeps naming the same entry while zo runs.
std::map<std::string, std::map<std::string, std::string>>& memory()
{
    static std::map<std::string, std::map<std::string, std::string>> names;
    return names;
}

// Eleven characters: the base padded to 8 and the extension padded to 3;
// a '*' fills the rest of its part with '?'.
std::string fcb_form(const std::string& name)
{
    std::string result(11, ' ');
    size_t dot = name.find('.');
    if (name == "." || name == "..") dot = std::string::npos;
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    auto fill = [&result](const std::string& part, size_t start, size_t width) {
        for (size_t i = 0; i < part.size() && i < width; ++i) {
            if (part[i] == '*') {
                for (size_t j = i; j < width; ++j) result[start + j] = '?';
                return;
            }
            result[start + i] = upper(part[i]);
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return result;
}

}  // namespace

bool plain_dos_name(const std::string& name)
{
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || base[0] == '-') return false;
    if (dot != std::string::npos && (ext.empty() || ext.size() > 3)) return false;
    for (char c : base)
        if (!name_char(c)) return false;
    for (char c : ext)
        if (!name_char(c)) return false;
    return true;
}

bool folder_names(const std::string& folder, std::vector<Name>& names)
{
    names.clear();
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return false;
    std::vector<std::string> hosts;
    while (dirent* entry = readdir(dir)) {
        std::string host = entry->d_name;
        if (host != "." && host != "..") hosts.push_back(host);
    }
    closedir(dir);
    std::sort(hosts.begin(), hosts.end());

    std::map<std::string, std::string>& remembered = memory()[folder];
    std::vector<std::string> dos(hosts.size());
    std::set<std::string> used;
    // What was handed out before stays, then plain names, then new aliases.
    for (size_t i = 0; i < hosts.size(); ++i) {
        auto known = remembered.find(hosts[i]);
        if (known != remembered.end() && used.insert(known->second).second) dos[i] = known->second;
    }
    for (size_t i = 0; i < hosts.size(); ++i) {
        if (!dos[i].empty() || !plain_dos_name(hosts[i])) continue;
        std::string name = upper(hosts[i]);
        if (used.insert(name).second) dos[i] = name;
    }
    for (size_t i = 0; i < hosts.size(); ++i) {
        if (!dos[i].empty()) continue;
        dos[i] = make_alias(hosts[i], used);
        used.insert(dos[i]);
    }
    names.reserve(hosts.size());
    for (size_t i = 0; i < hosts.size(); ++i) {
        remembered[hosts[i]] = dos[i];
        names.push_back({hosts[i], dos[i]});
    }
    return true;
}

std::string unlisted_dos_name(const std::string& folder, const std::string& host)
{
    std::map<std::string, std::string>& remembered = memory()[folder];
    auto known = remembered.find(host);
    if (known != remembered.end()) return known->second;
    std::set<std::string> used;
    for (const auto& name : remembered) used.insert(name.second);
    std::string dos = plain_dos_name(host) && used.count(upper(host)) == 0 ? upper(host)
                                                                           : make_alias(host, used);
    remembered[host] = dos;
    return dos;
}

bool remembered_host(const std::string& folder, const std::string& dos, std::string& host)
{
    auto known = memory().find(folder);
    if (known == memory().end()) return false;
    for (const auto& name : known->second) {
        if (upper(name.second) == upper(dos)) {
            host = name.first;
            return true;
        }
    }
    return false;
}

bool wildcard_match(const std::string& pattern, const std::string& name)
{
    // "." and ".." are names of their own, not an extension.
    if (pattern == "." || pattern == "..") return pattern == name;
    std::string want = fcb_form(pattern);
    std::string have = fcb_form(name);
    for (size_t i = 0; i < 11; ++i)
        if (want[i] != '?' && want[i] != have[i]) return false;
    return true;
}

}  // namespace standin
