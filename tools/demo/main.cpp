// morvane-demo OUTPUT.grp: writes the demo archive (palette, two tile files, two levels).
// The file is written beside the target under a temporary name and renamed over it, so a
// failed run never leaves a half-written archive.
#include <cstdio>

#include "common/demo_archive.h"
#include "common/fixture_bytes.h"

int main(int argc, char** argv) {
    int status = 0;
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: morvane-demo OUTPUT.grp\n");
        status = 2;
    } else {
        std::vector<GrpMember> members = DemoArchive_Members();
        Bytes archive = GrpFixture_Build(members);
        if (Fixture_FileReplace(argv[1], archive) != 1) {
            std::fprintf(stderr, "morvane-demo: cannot write %s\n", argv[1]);
            status = 1;
        } else {
            std::printf("%s (%zu bytes):\n", argv[1], archive.size());
            for (const GrpMember& member : members) {
                std::printf("  %-12s %9zu bytes\n", member.name.c_str(), member.data.size());
            }
        }
    }
    return status;
}
