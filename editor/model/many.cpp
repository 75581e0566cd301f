// Changes to several records at once, taken back whole when one refuses.
#include "model/many.h"

#include <memory>

#include "morvane/snapshot.h"
#include "model/model.h"
#include "model/selection.h"
#include "model/step.h"

namespace {

// The level before a change to several records, to put back when one refuses it (allocated at
// the first such change: about 1.7 MB).
std::unique_ptr<WorldSnapshot> before;

}  // namespace

int Many_WithSelectionGet(int selectKind, int record, std::vector<int>* records) {
    records->clear();
    const int selected = record != -1 && Selection_Has(selectKind, record);
    if (selected) {
        for (int i = 0; i < Selection_CountGet(selectKind); i++) records->push_back(Selection_ItemGet(selectKind, i));
    } else if (record != -1) {
        records->push_back(record);
    }
    return selected;
}

void Many_AndSelectionGet(int selectKind, int record, std::vector<int>* records) {
    records->clear();
    if (record != -1) {
        records->push_back(record);
        for (int i = 0; i < Selection_CountGet(selectKind); i++) {
            const int item = Selection_ItemGet(selectKind, i);
            if (item != record) records->push_back(item);
        }
    }
}

int Many_Apply(const std::vector<int>& records, const std::function<int(int record)>& apply) {
    const bool many = records.size() > 1;
    const int modifiedBefore = Model_ModifiedGet();
    if (many) {
        if (!before) before.reset(new WorldSnapshot);
        Snapshot_Take(before.get());
    }
    int applied = 1;
    for (size_t i = 0; i < records.size() && applied; i++) applied = apply(records[i]);
    // The records that took it before one refused go back, with what followed them (sprites
    // resting on a floor).
    if (!applied && many && Snapshot_Restore(before.get())) Step_TakenBack(CHANGE_RECORDS, modifiedBefore);
    return applied;
}
