/*
 * Lays out an archive in two passes over the members, first the directory and then the data,
 * because the directory must be complete before the first data byte. The normal builder passes the
 * true count to the counted one, and the offset function repeats the same layout as arithmetic, so
 * the two must change together.
 */
#include "common/fixture_grp.h"

namespace {

constexpr size_t GRP_NAME_BYTES = 12;
// The extra element holds the terminator, which is not written.
const char GRP_SIGNATURE[GRP_NAME_BYTES + 1] = "MorvaneGroup";  // never examined by readers

}  // namespace

Bytes GrpFixture_BuildCounted(const std::vector<GrpMember>& members, int32_t declaredCount) {
    Bytes out;
    for (size_t i = 0; i < GRP_NAME_BYTES; i++) {
        Fixture_PutU8(&out, static_cast<uint8_t>(GRP_SIGNATURE[i]));
    }
    Fixture_PutI32(&out, declaredCount);
    for (const GrpMember& member : members) {
        for (size_t i = 0; i < GRP_NAME_BYTES; i++) {
            // A name of exactly 12 characters has no zero after it in the file.
            Fixture_PutU8(&out, i < member.name.size() ? static_cast<uint8_t>(member.name[i]) : 0);
        }
        Fixture_PutI32(&out, static_cast<int32_t>(member.data.size()));
    }
    for (const GrpMember& member : members) {
        Fixture_PutBytes(&out, member.data);
    }
    return out;
}

Bytes GrpFixture_Build(const std::vector<GrpMember>& members) {
    return GrpFixture_BuildCounted(members, static_cast<int32_t>(members.size()));
}

size_t GrpFixture_DataOffset(const std::vector<GrpMember>& members, size_t index) {
    // The header is 12 + 4 bytes, as long as one directory entry. With two members of 10 and 20
    // bytes, member 1 starts at 48 + 10 = 58.
    size_t offset = 16 * (members.size() + 1);
    for (size_t i = 0; i < index && i < members.size(); i++) {
        offset += members[i].data.size();
    }
    return offset;
}
