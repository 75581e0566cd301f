// The recent levels: the list lives in morvane-extra.cfg's settings, so it is kept with them.
#include "shell/recent.h"

#include "model/model.h"
#include "model/window.h"
#include "shell/configextra.h"
#include "shell/file.h"

void Recent_Add(const std::string& name) {
    std::vector<std::string> list = {name};
    for (const std::string& old : ConfigExtra_RecentGet()) {
        if (old != name) list.push_back(old);
    }
    ConfigExtra_RecentSet(list);  // keeps the newest CONFIG_EXTRA_RECENT_MAX
    Recent_MenuUpdate();
}

const std::vector<std::string>& Recent_ListGet() { return ConfigExtra_RecentGet(); }

std::string Recent_LabelGet(int index) {
    const std::vector<std::string>& list = Recent_ListGet();
    std::string label;
    if (index >= 0 && index < static_cast<int>(list.size())) {
        // A '&' in a name would be taken for a mnemonic: it is doubled.
        std::string shown;
        for (char c : list[static_cast<size_t>(index)]) shown += c == '&' ? std::string("&&") : std::string(1, c);
        label = "&" + std::to_string(index + 1) + " " + shown;
    }
    return label;
}

void Recent_MenuUpdate() {
    std::vector<std::string> labels;
    std::vector<int> found;
    for (int i = 0; i < static_cast<int>(Recent_ListGet().size()); i++) {
        labels.push_back(Recent_LabelGet(i));
        found.push_back(File_LevelFound(Recent_ListGet()[static_cast<size_t>(i)]));
    }
    Window_RecentMenuSet(labels, found);
}

int Recent_Open(int index) {
    int result = 0;
    if (index >= 0 && index < static_cast<int>(Recent_ListGet().size()) && !Model_DrawingRefuse() &&
        File_SaveChangesPrompt() != ANSWER_CANCEL) {
        const std::string name = Recent_ListGet()[static_cast<size_t>(index)];  // a copy: the list changes
        result = File_MapLoad(name);
        if (result) Recent_Add(name);
    }
    return result;
}
