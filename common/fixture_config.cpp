#include "common/fixture_config.h"

Bytes ConfigFixture_Bytes(const ConfigFixture& config) {
    Bytes bytes;
    if (config.grpPath.size() <= CONFIG_FIXTURE_PATH_MAX) {
        const int32_t words[] = {1, 7, 1, config.windowSize, config.sectorInfoLeft, config.sectorInfoTop,
                                 config.wallInfoLeft, config.wallInfoTop, config.sectorInfoOpen, config.wallInfoOpen};
        for (int32_t word : words) Fixture_PutI32(&bytes, word);
        bytes.insert(bytes.end(), config.grpPath.begin(), config.grpPath.end());
        bytes.resize(CONFIG_FIXTURE_BYTES, 0);
    }
    return bytes;
}
