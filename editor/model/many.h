// One change made to several records at once (the selection, or the record under the pointer
// with the selection it belongs to), as one action: either every record takes it or none does.
#pragma once

#include <functional>
#include <vector>

// The records an action on `record` of a selection kind (SELECT_SECTOR, SELECT_WALL,
// SELECT_SPRITE) acts on: every selected item of the kind, ascending, when `record` is one of
// them; otherwise `record` alone (none for -1). 1 when the selection's items were taken.
int Many_WithSelectionGet(int selectKind, int record, std::vector<int>* records);
// `record` first, then every other selected item of the kind, ascending (none for -1).
void Many_AndSelectionGet(int selectKind, int record, std::vector<int>* records);

// `apply` run on each record in order until one refuses (returns 0, having said why). With
// several records the level is then put back as it was before the first, with the modified flag
// and an announcement of the records put back, so a refusal changes nothing anywhere (a single
// record refuses before it changes anything). 1 when every record took it.
// NOTE: callers keep their undo step open around it; the level put back is that of the call.
int Many_Apply(const std::vector<int>& records, const std::function<int(int record)>& apply);
