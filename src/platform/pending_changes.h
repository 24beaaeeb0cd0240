#pragma once

#include <string>

namespace platform {

// A store that holds its changes in memory until they are written out (the machine's registry
// files, its URL cache containers).
class PendingChanges {
 public:
  virtual ~PendingChanges() = default;
  // Writes what changed. False when something could not be written; SaveError() then tells
  // why, for the user, and the changes stay held for the next Save().
  virtual bool Save() = 0;
  virtual const std::string& SaveError() const = 0;
};

}  // namespace platform
