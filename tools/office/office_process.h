// LibreOffice started as a child in a process group of its own (the soffice wrapper starts the
// office itself as its child), so that ending it ends every process it started.
#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <vector>

namespace gw::office {

class OfficeProcess {
 public:
  // Starts `soffice` with `accept` as its --accept argument, with `profile` as its user profile
  // folder when given. Raises std::runtime_error when it cannot be started.
  static OfficeProcess start(const std::optional<std::string>& profile, const std::string& accept);

  // Has the running office accept on `accept` too: soffice run again for the same profile hands
  // its arguments to the running office and ends. False when that run did not end in time.
  bool acceptAlso(const std::string& accept);

  pid_t group() const { return group_; }
  // Whether the soffice started has ended (reaped); its exit status in `status`.
  bool ended(int* status = nullptr);
  // Ends the whole group: a termination, then a kill after `graceMs`.
  void end(int graceMs);

 private:
  OfficeProcess(pid_t pid, std::vector<std::string> profileArgs)
      : pid_(pid), group_(pid), profileArgs_(std::move(profileArgs)) {}
  pid_t pid_;
  pid_t group_;
  // soffice and the arguments that name the profile: what reaches this office again.
  std::vector<std::string> profileArgs_;
  bool reaped_ = false;
};

}  // namespace gw::office
