#pragma once

namespace platform {

// The desktop's own start of the program when the user logs in, kept beside the Windows Run
// value: a desktop that is not Windows does not read that value.
class Autostart {
 public:
  virtual ~Autostart() = default;
  // Has the desktop start this program on this machine at log-in; false when it could not.
  virtual bool Register() = 0;
  // Withdraws the program's own entry, never another program's; false when one of ours stays.
  virtual bool Unregister() = 0;
};

}  // namespace platform
