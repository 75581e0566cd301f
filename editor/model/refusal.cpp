// The refusal routine: every refusal of the program passes here, so the way it reaches the user
// changes in one place. A refusal asks nothing of the user: it is said in the status bar's
// message field, where it stays until the next message or for STATUS_MESSAGE_HOLD_MS (the status
// bar's frame takes it away), and the work goes on.
#include "model/refusal.h"

#include <cstdio>

#include "model/window.h"
#include "model/session.h"

namespace {

struct RefusalState {
    std::string last;  // reason of the most recent refusal
    int count;         // refusals since the last clear
    int serial;        // refusals in this run
};

RefusalState refusal;

}  // namespace

void Refusal_Say(const std::string& reason) {
    refusal.last = reason;
    refusal.count += 1;
    refusal.serial += 1;
    // Nobody reads the window of a scripted run: the reason goes to standard error there too.
    if (Session_UnattendedGet()) std::fprintf(stderr, "morvane: %s\n", reason.c_str());
    Window_StatusSet(STATUS_FIELD_MESSAGE, reason);
}

const std::string& Refusal_LastGet() { return refusal.last; }

int Refusal_CountGet() { return refusal.count; }

int Refusal_SerialGet() { return refusal.serial; }

void Refusal_Clear() {
    refusal.last.clear();
    refusal.count = 0;
}
