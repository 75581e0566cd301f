// The refusal routine: every refusal of the program passes here, so the way it reaches the user
// (a message box today) changes in one place.
#include "model/refusal.h"

#include <cstdio>

#include "model/window.h"
#include "model/session.h"

namespace {

constexpr const char* REFUSAL_CAPTION = "Morvane";

struct RefusalState {
    std::string last;  // reason of the most recent refusal
    int count;         // refusals since the last clear
};

RefusalState refusal;

}  // namespace

void Refusal_Say(const std::string& reason) {
    refusal.last = reason;
    refusal.count += 1;
    // Nobody answers a box in a scripted run: the reason goes to standard error there.
    if (Session_UnattendedGet()) {
        std::fprintf(stderr, "morvane: %s\n", reason.c_str());
    } else {
        Window_RefusalShow(reason, REFUSAL_CAPTION);
    }
}

const std::string& Refusal_LastGet() { return refusal.last; }

int Refusal_CountGet() { return refusal.count; }

void Refusal_Clear() {
    refusal.last.clear();
    refusal.count = 0;
}
