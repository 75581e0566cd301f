// morvane-extra.cfg: named integer settings in a text file beside morvane.cfg.
#include "shell/configextra.h"

#include <fcntl.h>     // open flags for reading the file
#include <sys/stat.h>  // a regular file only
#include <unistd.h>    // read, close

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/config.h"

namespace {

constexpr const char* CONFIG_EXTRA_FILE_NAME = "morvane-extra.cfg";
constexpr const char* CONFIG_EXTRA_HEADER =
    "# Morvane settings beside morvane.cfg: one \"name value\" a line, values are integers.\n";
constexpr const char* CONFIG_EXTRA_RECENT_NAME = "recent-file";

struct Setting {
    const char* name;
    int fallback;  // value without the file
};

const Setting settings[CONFIG_EXTRA_COUNT] = {
    {"sprite-info-left", 50},
    {"sprite-info-top", 50},
    {"sprite-info-open", 0},
    {"split-divider", 500},
};

struct ConfigExtraState {
    int values[CONFIG_EXTRA_COUNT];
    std::vector<std::string> foreign;  // well-formed lines of names this program does not know
    std::vector<std::string> recent;   // levels opened or saved last, newest first
    std::string path;                  // absolute path, fixed at load
    int partial;                       // the file is longer than was read: it is not rewritten
};

ConfigExtraState extra;

// A decimal 32-bit integer, the whole text; 1 when it is one.
int IntegerParse(const std::string& text, int* value) {
    int ok = 0;
    size_t digits = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // Eleven characters is the length of "-2147483648", so whatever passes fits a long long and
    // the range test below decides: "2147483648" passes here and fails there. A lone "-" has no
    // digit and fails. Testing each character also refuses the leading blanks and "+" that strtoll
    // would accept.
    bool clean = text.size() > digits && text.size() <= 11;
    for (size_t i = digits; i < text.size() && clean; i++) clean = text[i] >= '0' && text[i] <= '9';
    if (clean) {
        long long v = std::strtoll(text.c_str(), nullptr, 10);
        if (v >= INT_MIN && v <= INT_MAX) {
            *value = static_cast<int>(v);
            ok = 1;
        }
    }
    return ok;
}

// An empty name fails, which also rejects a line that starts with a space.
int NameValid(const std::string& name) {
    bool valid = !name.empty();
    for (char c : name) valid = valid && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
    return valid ? 1 : 0;
}

// A level's name as a recent-file line can hold it: not empty, no control character, the line
// within its bound.
bool RecentNameValid(const std::string& name) {
    bool valid = !name.empty() && name.size() + std::string(CONFIG_EXTRA_RECENT_NAME).size() + 1 <=
                                      static_cast<size_t>(CONFIG_EXTRA_MAX_LINE);
    for (unsigned char c : name) valid = valid && c >= 0x20 && c != 0x7f;
    return valid;
}

void LineParse(const std::string& line) {
    size_t space = line.find(' ');
    int value = 0;
    if (space != std::string::npos && line.compare(0, space, CONFIG_EXTRA_RECENT_NAME) == 0) {
        const std::string name = line.substr(space + 1);
        if (RecentNameValid(name) && extra.recent.size() < static_cast<size_t>(CONFIG_EXTRA_RECENT_MAX)) {
            extra.recent.push_back(name);
        }
    } else if (!line.empty() && line[0] != '#' && line.size() <= CONFIG_EXTRA_MAX_LINE && space != std::string::npos &&
        NameValid(line.substr(0, space)) && IntegerParse(line.substr(space + 1), &value)) {
        std::string name = line.substr(0, space);
        int known = -1;
        for (int n = 0; n < CONFIG_EXTRA_COUNT; n++) {
            if (name == settings[n].name) known = n;
        }
        if (known >= 0) {
            extra.values[known] = value;
        } else {
            extra.foreign.push_back(line);
        }
    }
}


}  // namespace

void ConfigExtra_Parse(const std::string& text) {
    for (int n = 0; n < CONFIG_EXTRA_COUNT; n++) extra.values[n] = settings[n].fallback;
    extra.foreign.clear();
    extra.recent.clear();
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        LineParse(line);
        from = end + 1;
    }
}

void ConfigExtra_Load() {
    extra.path = Config_CurrentDirectory() + "/" + CONFIG_EXTRA_FILE_NAME;
    std::string text;
    // Only a regular file is read: a FIFO of that name must not block the start-up.
    int fd = open(CONFIG_EXTRA_FILE_NAME, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    extra.partial = 0;
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // One byte beyond the bound tells a file of exactly the bound from a longer one.
        std::vector<char> buffer(CONFIG_EXTRA_MAX_BYTES + 1);
        size_t done = 0;
        while (done < buffer.size()) {
            ssize_t n = read(fd, buffer.data() + done, buffer.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else if (!(n < 0 && errno == EINTR)) {
                break;
            }
        }
        extra.partial = done > static_cast<size_t>(CONFIG_EXTRA_MAX_BYTES) ? 1 : 0;
        text.assign(buffer.data(), extra.partial ? static_cast<size_t>(CONFIG_EXTRA_MAX_BYTES) : done);
        // A file cut at the bound loses its last, partial line rather than misreading it.
        if (extra.partial) text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n'));
    }
    if (fd >= 0) close(fd);
    ConfigExtra_Parse(text);
}

std::string ConfigExtra_Text() {
    std::string text = CONFIG_EXTRA_HEADER;
    for (int n = 0; n < CONFIG_EXTRA_COUNT; n++) {
        text += std::string(settings[n].name) + " " + std::to_string(extra.values[n]) + "\n";
    }
    for (const std::string& name : extra.recent) text += std::string(CONFIG_EXTRA_RECENT_NAME) + " " + name + "\n";
    for (const std::string& line : extra.foreign) text += line + "\n";
    return text;
}

int ConfigExtra_Save() {
    int ok = 1;
    if (extra.partial) {
        // Rewriting it would drop every line past the bound: the file is left as it is.
        std::fprintf(stderr, "morvane: %s is longer than %d bytes and was not read whole, so it is left as it is\n",
                     extra.path.c_str(), CONFIG_EXTRA_MAX_BYTES);
    } else {
        const std::string text = ConfigExtra_Text();
        ok = Config_FileReplace(extra.path, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    return ok;
}

int ConfigExtra_IntGet(int n) { return n >= 0 && n < CONFIG_EXTRA_COUNT ? extra.values[n] : 0; }

void ConfigExtra_IntSet(int n, int value) {
    if (n >= 0 && n < CONFIG_EXTRA_COUNT) extra.values[n] = value;
}

const std::string& ConfigExtra_PathGet() { return extra.path; }

const std::vector<std::string>& ConfigExtra_RecentGet() { return extra.recent; }

void ConfigExtra_RecentSet(const std::vector<std::string>& names) {
    extra.recent.clear();
    for (const std::string& name : names) {
        if (RecentNameValid(name) && extra.recent.size() < static_cast<size_t>(CONFIG_EXTRA_RECENT_MAX)) {
            extra.recent.push_back(name);
        }
    }
}
