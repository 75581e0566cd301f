// morvane-check: checks level files on disk and names every record at fault.
//
//   morvane-check [--json] [--strict] FILE.MAP...
//   morvane-check [--json] [--strict] --fix OUT.MAP FILE.MAP
//
// One line per finding on standard output, "FILE: RECORD INDEX: SEVERITY: KIND: MESSAGE", or
// with --json one JSON array of objects (file, severity, kind, record, index, message). --fix
// writes a copy of the one input with its link faults repaired, lists each repair, then checks
// the copy. Exit status: 1 when a level (with --fix, the copy) has an error, or with --strict
// any finding, or the copy could not be written; 0 otherwise; 2 for a usage error.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "morvane/mapcheck.h"

#ifndef MORVANE_VERSION
#error "MORVANE_VERSION is defined by the build (the project version)"
#endif

namespace {

constexpr int EXIT_CLEAN = 0;
constexpr int EXIT_FOUND = 1;
constexpr int EXIT_USAGE = 2;

const char USAGE[] =
    "usage: morvane-check [--json] [--strict] FILE.MAP...\n"
    "       morvane-check [--json] [--strict] --fix OUT.MAP FILE.MAP\n"
    "       morvane-check --help | --version\n"
    "\n"
    "Checks each level file and prints one line per finding, naming the record at fault and\n"
    "its severity: error (the level cannot be loaded or edited safely) or warning (the game\n"
    "plays it, but it is suspicious).\n"
    "  --json         print the findings as one JSON array of objects\n"
    "                 (file, severity, kind, record, index, message)\n"
    "  --strict       count warnings as errors for the exit status\n"
    "  --fix OUT.MAP  write a copy of the one input with its link faults repaired,\n"
    "                 list the repairs, then check the copy\n"
    "  --help         print this help\n"
    "  --version      print the version\n"
    "Exit status: 0 no errors (with --strict: no findings), 1 errors found, 2 usage error.\n";

struct CheckOptions {
    int json;                        // print JSON instead of lines
    int strict;                      // warnings count for the exit status too
    const char* fixOut;              // --fix target, or null
    std::vector<const char*> files;  // levels to check
    int help;
    int version;
};

// 1 when the arguments are sound; otherwise a message has been printed to standard error.
int OptionsParse(int argc, char** argv, CheckOptions* o) {
    int ok = 1;
    int optionsEnd = 0;
    for (int i = 1; i < argc && ok; i++) {
        const char* arg = argv[i];
        if (optionsEnd || arg[0] != '-') {
            o->files.push_back(arg);
        } else if (std::strcmp(arg, "--") == 0) {
            optionsEnd = 1;
        } else if (std::strcmp(arg, "--json") == 0) {
            o->json = 1;
        } else if (std::strcmp(arg, "--strict") == 0) {
            o->strict = 1;
        } else if (std::strcmp(arg, "--help") == 0) {
            o->help = 1;
        } else if (std::strcmp(arg, "--version") == 0) {
            o->version = 1;
        } else if (std::strcmp(arg, "--fix") == 0) {
            const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
            if (value == nullptr || value[0] == '\0' || value[0] == '-') {
                std::fprintf(stderr, "morvane-check: --fix needs an output file name\n");
                ok = 0;
            } else {
                o->fixOut = value;
                i++;
            }
        } else {
            std::fprintf(stderr, "morvane-check: unknown option '%s'\n", arg);
            ok = 0;
        }
    }
    if (ok && !o->help && !o->version) {
        if (o->files.empty()) {
            std::fprintf(stderr, "morvane-check: no level file given\n");
            ok = 0;
        } else if (o->fixOut != nullptr && o->files.size() != 1) {
            std::fprintf(stderr, "morvane-check: --fix takes exactly one level file\n");
            ok = 0;
        }
    }
    return ok;
}

// A JSON string: quotes, backslashes and control characters escaped; other bytes as they are.
std::string JsonString(const char* text) {
    std::string out = "\"";
    for (const char* c = text; *c != '\0'; c++) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04x", byte);
            out += escape;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out + "\"";
}

struct Printer {
    int json;
    int strict;   // warnings count for the exit status
    int printed;  // JSON objects printed so far
};

// 1 when the last run found something that sets the exit status: an error, or with --strict a
// warning as well (repairs never do).
int FindingsFail(const Printer* p) {
    int fail = 0;
    for (int i = 0; i < MapCheck_CountGet(); i++) {
        const int severity = MapCheck_FindingGet(i)->severity;
        if (severity == MAPCHECK_ERROR || (p->strict && severity == MAPCHECK_WARNING)) fail = 1;
    }
    // Findings beyond the list are not known to be warnings.
    return fail || MapCheck_DroppedGet() > 0;
}

// Prints the findings of the last run, naming the file they belong to.
void FindingsPrint(Printer* p, const char* file) {
    const int count = MapCheck_CountGet();
    for (int i = 0; i < count; i++) {
        const MapCheckFinding* f = MapCheck_FindingGet(i);
        const char* kind = MapCheck_KindNameGet(f->kind);
        const char* record = MapCheck_RecordNameGet(f->record);
        const char* severity = MapCheck_SeverityNameGet(f->severity);
        if (p->json) {
            std::printf("%s\n  {\"file\": %s, \"severity\": %s, \"kind\": %s, \"record\": %s, \"index\": %d, "
                        "\"message\": %s}",
                        p->printed == 0 ? "" : ",", JsonString(file).c_str(), JsonString(severity).c_str(),
                        JsonString(kind).c_str(), JsonString(record).c_str(), f->index,
                        JsonString(f->message).c_str());
            p->printed++;
        } else if (f->record == MAPCHECK_RECORD_LEVEL) {
            std::printf("%s: level: %s: %s: %s\n", file, severity, kind, f->message);
        } else {
            std::printf("%s: %s %d: %s: %s: %s\n", file, record, f->index, severity, kind, f->message);
        }
    }
    if (MapCheck_DroppedGet() > 0) {
        std::fprintf(stderr, "morvane-check: %s: %d more findings not listed\n", file, MapCheck_DroppedGet());
    }
}

int Check(const CheckOptions& o, Printer* printer) {
    int status = EXIT_CLEAN;
    if (o.fixOut != nullptr) {
        const int repairs = MapCheck_FixFile(o.files[0], o.fixOut);
        if (repairs < 0) {
            std::fprintf(stderr, "morvane-check: %s: no copy written: %s\n", o.files[0], MapCheck_ErrorGet());
            status = EXIT_FOUND;
        } else {
            FindingsPrint(printer, o.files[0]);
            MapCheck_File(o.fixOut);
            if (FindingsFail(printer)) status = EXIT_FOUND;
            FindingsPrint(printer, o.fixOut);
        }
    } else {
        for (const char* file : o.files) {
            MapCheck_File(file);
            if (FindingsFail(printer)) status = EXIT_FOUND;
            FindingsPrint(printer, file);
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CheckOptions options = {};
    int status = EXIT_CLEAN;
    if (!OptionsParse(argc, argv, &options)) {
        std::fputs(USAGE, stderr);
        status = EXIT_USAGE;
    } else if (options.help) {
        std::fputs(USAGE, stdout);
    } else if (options.version) {
        std::printf("morvane-check %s\n", MORVANE_VERSION);
    } else {
        Printer printer = {options.json, options.strict, 0};
        if (printer.json) std::printf("[");
        status = Check(options, &printer);
        if (printer.json) std::printf("%s]\n", printer.printed == 0 ? "" : "\n");
    }
    return status;
}
