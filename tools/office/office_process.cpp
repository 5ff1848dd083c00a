#include "tools/office/office_process.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/uno/office_bridge.h"

namespace gw::office {

namespace {

// Runs soffice with `args` in a process group of its own; the child's id.
pid_t spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0)
    throw std::runtime_error(std::string("cannot start LibreOffice: ") + std::strerror(errno));
  if (pid == 0) {
    ::setpgid(0, 0);
    ::execvp("soffice", argv.data());
    std::fprintf(stderr, "gridwell-office: cannot run soffice: %s\n", std::strerror(errno));
    ::_exit(127);
  }
  ::setpgid(pid, pid);  // also here: whichever of the two runs first
  return pid;
}

}  // namespace

OfficeProcess OfficeProcess::start(const std::optional<std::string>& profile,
                                   const std::string& accept) {
  std::vector<std::string> args = {"soffice", "--norestore", "--nologo", "--nodefault"};
  if (profile) {
    std::error_code error;
    std::filesystem::create_directories(*profile, error);
    const std::filesystem::path folder = std::filesystem::canonical(*profile, error);
    if (error) throw std::runtime_error("--profile: cannot use the folder '" + *profile + "'");
    args.push_back("-env:UserInstallation=file://" + folder.string());
    // LibreOffice restarts itself once after making a new profile, which would drop a
    // connection made to the first start: a new profile is made by a start of its own first.
    if (!std::filesystem::exists(folder / "user")) {
      std::vector<std::string> init = args;
      init.push_back("--headless");
      init.push_back("--terminate_after_init");
      const pid_t pid = spawn(init);
      int status = 0;
      ::waitpid(pid, &status, 0);
      ::kill(-pid, SIGKILL);  // whatever it left running in its group
    }
  }
  std::vector<std::string> profileArgs = args;
  args.push_back(accept);
  return OfficeProcess(spawn(args), std::move(profileArgs));
}

bool OfficeProcess::acceptAlso(const std::string& accept) {
  std::vector<std::string> args = profileArgs_;
  args.push_back(accept);
  const pid_t pid = spawn(args);
  int status = 0;
  for (int waited = 0; waited < 30000; waited += 50) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return false;
}

bool OfficeProcess::ended(int* status) {
  if (reaped_) return true;
  int s = 0;
  const pid_t r = ::waitpid(pid_, &s, WNOHANG);
  if (r == pid_) {
    reaped_ = true;
    if (status) *status = s;
    return true;
  }
  return false;
}

void OfficeProcess::end(int graceMs) {
  ::kill(-group_, SIGTERM);
  for (int waited = 0; waited < graceMs; waited += 50) {
    // The group is gone when no process of it is left to signal.
    if (ended() && ::kill(-group_, 0) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(-group_, SIGKILL);
  while (!ended()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace gw::office
