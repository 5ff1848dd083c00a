#include "platform/bus/private_socket.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/bus/sd_bus_handles.h"

namespace gw::bus {

namespace {

constexpr const char* kFolderPrefix = "gridwell-bus.";
constexpr const char* kSocketName = "automation";
// What the socket's path adds to its base folder: "/gridwell-bus.PID.XXXXXX/automation".
constexpr std::size_t kSocketPathExtra = 48;

// The folder for the socket's own folder: $XDG_RUNTIME_DIR, or the temporary folder where that
// is not set or so deep that the socket's path would not fit an address of a unix socket.
std::filesystem::path baseFolder(std::size_t longestPath) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (runtime && *runtime && std::filesystem::is_directory(runtime, ec) &&
      std::strlen(runtime) + kSocketPathExtra < longestPath)
    return runtime;
  return std::filesystem::temp_directory_path(ec);
}

// Folders of ours left by programs that were killed: named after a process that no longer runs.
void removeStaleFolders(const std::filesystem::path& base) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kFolderPrefix, 0) != 0) continue;
    const std::string rest = name.substr(std::strlen(kFolderPrefix));
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    struct stat info {};
    if (pid <= 0 || lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != geteuid())
      continue;
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::filesystem::remove_all(entry.path(), ec);
  }
}

}  // namespace

std::string addressEscaped(const std::string& value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::strchr("-_/.\\*", ch)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::shared_ptr<PrivateSocket> PrivateSocket::open(Accepted accepted) {
  std::shared_ptr<PrivateSocket> s(new PrivateSocket());
  s->accepted_ = std::move(accepted);
  sockaddr_un address{};
  const std::filesystem::path base = baseFolder(sizeof address.sun_path);
  removeStaleFolders(base);
  std::string pattern = (base / (kFolderPrefix + std::to_string(getpid()) + ".XXXXXX")).string();
  if (!mkdtemp(pattern.data()))  // mode 0700
    checked(-errno, "create a private socket folder in " + base.string());
  s->folder_ = pattern;
  s->path_ = s->folder_ / kSocketName;

  address.sun_family = AF_UNIX;
  const std::string path = s->path_.string();
  if (path.size() >= sizeof(address.sun_path))
    throw BusError("The private socket's path is too long: " + path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  s->fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (s->fd_ < 0) checked(-errno, "create the private socket");
  if (bind(s->fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    checked(-errno, "bind the private socket " + path);
  if (listen(s->fd_, SOMAXCONN) != 0) checked(-errno, "listen on the private socket " + path);
  s->address_ = "unix:path=" + addressEscaped(path);
  s->loop_->add(s);
  return s;
}

PrivateSocket::~PrivateSocket() {
  loop_->remove(this);
  if (fd_ >= 0) close(fd_);
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

int PrivateSocket::events() {
  if (fd_ < 0) return -1;
  return resumeAt_ > monotonicNow() ? 0 : POLLIN;
}

std::uint64_t PrivateSocket::deadline() {
  return resumeAt_ > monotonicNow() ? resumeAt_ : kNoDeadline;
}

void PrivateSocket::process() {
  if (resumeAt_ > monotonicNow()) return;
  resumeAt_ = 0;
  for (;;) {
    const int client = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors: the waiting connection stays queued and the socket readable, so
      // the loop would wake at once, for ever. Look again a little later instead.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
        resumeAt_ = monotonicNow() + kRetryAcceptUsec;
      return;  // EAGAIN: no more waiting; anything else: try again when readable
    }
    // Only this user's programs may call ours (the folder already keeps others out).
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid()) {
      close(client);
      continue;
    }
    accepted_(client);
  }
}

}  // namespace gw::bus
