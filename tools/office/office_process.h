// LibreOffice started as a child in a process group of its own (the soffice wrapper starts the
// office itself as its child), so that ending it ends every process it started.
#pragma once

#include <sys/types.h>
#include <optional>
#include <string>

namespace gw::officeprogram {

class OfficeProcess {
 public:
  // Starts `soffice` accepting on Gridwell's pipe, with `profile` as its user profile folder
  // when given. Raises std::runtime_error when it cannot be started.
  static OfficeProcess start(const std::optional<std::string>& profile);

  pid_t group() const { return group_; }
  // Whether the soffice started has ended (reaped); its exit status in `status`.
  bool ended(int* status = nullptr);
  // Ends the whole group: a termination, then a kill after `graceMs`.
  void end(int graceMs);

 private:
  explicit OfficeProcess(pid_t pid) : pid_(pid), group_(pid) {}
  pid_t pid_;
  pid_t group_;
  bool reaped_ = false;
};

}  // namespace gw::officeprogram
