// File paths between the program's byte strings and the toolkit's strings, in the file-name
// encoding, so no name is changed on the way.
#pragma once

#include <wx/string.h>

#include <string>

inline wxString PathToWx(const std::string& path) { return wxString(path.c_str(), *wxConvFileName); }

inline std::string PathFromWx(const wxString& path) {
    wxCharBuffer bytes = path.mb_str(*wxConvFileName);
    return bytes.data() != nullptr ? std::string(bytes.data()) : std::string();
}
