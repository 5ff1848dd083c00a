// The single-instance lock "TABULIXCLIENT": one running copy per user. The lock is a file lock
// (on Windows the system's named mutex) the system releases when the process ends, however it
// ends.
#pragma once

#include <filesystem>
#include <string>

namespace gw::app {

class SingleInstance {
 public:
  // Takes the lock named `name` in the user's own lock folder.
  explicit SingleInstance(const std::string& name);
  // Takes the lock in `folder` (tests use their own; on Windows the mutex is the system's).
  SingleInstance(const std::string& name, const std::filesystem::path& folder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another process (or another holder in this one) already has the lock. When the
  // lock could not be made at all, the program runs as if it were the only copy.
  bool alreadyExisted() const { return alreadyExisted_; }

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // the named mutex
#else
  int fd_ = -1;
#endif
  bool alreadyExisted_ = false;
};

inline constexpr const char* kSingleInstanceName = "TABULIXCLIENT";

// The user's lock folder: the user's runtime folder when the system keeps one, otherwise a
// private folder of the user's under /tmp (on Windows: Gridwell in the user's local application
// data). Empty when neither can be had safely.
std::filesystem::path userLockFolder();

}  // namespace gw::app
