#pragma once

#include <map>
#include <string>

namespace platform {

// The names of the games in Lutris' game library (its SQLite database pga.db), by the name of
// each game's configuration file without ".yml" (the library's configpath). Empty when the
// library is missing or cannot be read; it is only ever read, and never through a link.
std::map<std::string, std::string> LutrisGameNames(const std::string& database);

}  // namespace platform
