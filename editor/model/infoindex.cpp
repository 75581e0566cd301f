// Index arithmetic of the library's renumbering edits, for records the info windows show.
#include "model/infowindows.h"

int InfoIndex_AfterSectorDelete(int shown, int deleted) {
    int result = shown;
    if (shown == deleted) {
        result = -1;
    } else if (shown > deleted && deleted >= 0) {
        result = shown - 1;
    }
    return result;
}

int InfoIndex_AfterWallsMove(int shown, int start, int shift) {
    int result = shown;
    if (shown >= start && start >= 0) {
        result = shift < 0 && shown < start - shift ? -1 : shown + shift;
    }
    return result;
}
