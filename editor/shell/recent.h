// Recent_ family: the levels opened or saved last, newest first, kept in morvane-extra.cfg and
// shown in File > Recent Files, where each entry is reachable by its digit and one no longer
// found is greyed.
#pragma once

#include <string>
#include <vector>

void Recent_Add(const std::string& name);         // a level opened or saved: first in the list, once
const std::vector<std::string>& Recent_ListGet();  // newest first
std::string Recent_LabelGet(int index);           // the menu text: "&1 DEMO1.MAP"
void Recent_MenuUpdate();                         // the menu from the list, entries not found greyed
int Recent_Open(int index);                       // opens entry index as Open does; 1 when loaded
