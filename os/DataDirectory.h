// The per-user base folders: where preferences and per-user data live.
// They follow the XDG base-directory rules: an absolute $XDG_DATA_HOME or
// $XDG_CONFIG_HOME, else ~/.local/share or ~/.config under the home
// directory. The environment is read on every call, so a process (or a
// test) may point the folders elsewhere before it uses them.
#pragma once
#include <string>

namespace os {

// The vendor folder under each base folder ("Pellorin/<program name>").
extern const char* const kVendorFolder;

// The user's data folder (the local application-data folder). With create,
// a missing folder is made with its missing parents, private to the user.
// Empty when no folder is known or it could not be created.
std::string userDataFolder(bool create);

// The user's configuration folder, the same way.
std::string userConfigFolder(bool create);

// folder + "/Pellorin/" + programName: the program's per-user data
// directory, not created. Empty when the data folder is unknown.
std::string programDataDirectory(const std::string& programName, bool createFolder);

// Makes path and every missing parent as directories private to the user
// (0700). True when path is a directory afterwards.
bool makeDirectories(const std::string& path);

}  // namespace os
