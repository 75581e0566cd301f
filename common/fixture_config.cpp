/*
 * Writes the ten words, the path and the zero fill in turn, or returns no bytes for an overlong
 * path.
 */
#include "common/fixture_config.h"

Bytes ConfigFixture_Bytes(const ConfigFixture& c) {
    Bytes bytes;
    if (c.grpPath.size() <= CONFIG_FIXTURE_PATH_MAX) {
        // The leading words 1, 7, 1, then the settings in the file's order.
        const int32_t words[] = {1,
                                 7,
                                 1,
                                 c.windowSize,
                                 c.sectorInfoLeft,
                                 c.sectorInfoTop,
                                 c.wallInfoLeft,
                                 c.wallInfoTop,
                                 c.sectorInfoOpen,
                                 c.wallInfoOpen};
        for (int32_t word : words) Fixture_PutI32(&bytes, word);
        bytes.insert(bytes.end(), c.grpPath.begin(), c.grpPath.end());
        // The words take 40 bytes, so the longest path, 255, ends at 295: the resize cuts nothing
        // and leaves at least one NUL.
        bytes.resize(CONFIG_FIXTURE_BYTES, 0);
    }
    return bytes;
}
