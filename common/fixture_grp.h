// GRP archive bytes: a 12-byte signature, the member count, 16-byte directory entries (name
// zero-padded to 12 bytes, size) and the member data in directory order without gaps.
#pragma once

#include <string>
#include <vector>

#include "common/fixture_bytes.h"

struct GrpMember {
    std::string name;  // up to 12 characters are written; longer names are cut to 12
    Bytes data;        // member bytes
};

// The archive with the members in the given order.
Bytes GrpFixture_Build(const std::vector<GrpMember>& members);
// The same with an explicit member count written in the header (for archives whose count
// disagrees with their directory); the directory still lists exactly the given members.
Bytes GrpFixture_BuildCounted(const std::vector<GrpMember>& members, int32_t declaredCount);
// Offset of member index's data: 16 * (n + 1) plus the sizes of the members before it.
size_t GrpFixture_DataOffset(const std::vector<GrpMember>& members, size_t index);
