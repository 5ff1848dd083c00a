/*
 * Builds, parses and removes the hidden temporary names a save writes beside its target, and finds
 * the name limit they must fit. temporaryName and writerOfTemporary both rebuild the same head
 * from the target and nameMax, so a name is recognised only when both are given the same nameMax.
 * removeStaleTemporaries lists a folder, reads each entry's writer back out of its name and
 * deletes the entry once that process has ended.
 */
#include "platform/files/temporary_names.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace gw::files {

namespace {

constexpr std::string_view kEnding = ".saving";
// The most a temporary name adds to its key: "." + "." + pid + "-" + n + ".saving".
constexpr std::size_t kMostAdded = 1 + 1 + 10 + 1 + 10 + kEnding.size();
// "~" and 16 hexadecimal digits of the whole name's hash.
constexpr std::size_t kHashLength = 17;

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The part of a temporary name that stands for its target.
std::string keyOf(std::string_view targetName, std::size_t nameMax) {
  // Example with nameMax 255: kMostAdded is 30, so a target of up to 225 bytes is its own key. A
  // longer one keeps 208 bytes plus '~' and 16 hex digits, a 225-byte key, so the whole name stays
  // within 255.
  if (targetName.size() + kMostAdded <= nameMax) return std::string(targetName);
  std::size_t keep = nameMax > kMostAdded + kHashLength ? nameMax - kMostAdded - kHashLength : 0;
  keep = std::min(keep, targetName.size());
  // Never cut a UTF-8 character: back off over continuation bytes.
  while (keep > 0 && keep < targetName.size() &&
         (static_cast<unsigned char>(targetName[keep]) & 0xC0) == 0x80)
    --keep;
  static const char kDigits[] = "0123456789abcdef";
  std::string key(targetName.substr(0, keep));
  key += '~';
  // The hash covers the whole name, so long targets that share the kept prefix still differ in
  // their keys unless their hashes collide.
  std::uint64_t hash = fnv1a(targetName);
  for (int shift = 60; shift >= 0; shift -= 4) key += kDigits[(hash >> shift) & 0xF];
  return key;
}

// What every temporary name of a target begins with: "." + its key + ".".
std::string headOf(std::string_view targetName, std::size_t nameMax) {
  std::string head = ".";
  head += keyOf(targetName, nameMax);
  head += '.';
  return head;
}

bool isAllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool processIsGone(pid_t pid) {
#ifdef _WIN32
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // Any other failure to open, such as denied access, counts as still running, so that process's
  // files are kept.
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
#else
  // Signal 0 only probes; EPERM means the process exists under another user, so only ESRCH counts
  // as gone.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
#endif
}

}  // namespace

std::string temporaryName(std::string_view targetName, pid_t pid, unsigned n, std::size_t nameMax) {
  std::string name = headOf(targetName, nameMax);
  name += std::to_string(pid);
  name += '-';
  name += std::to_string(n);
  name += kEnding;
  return name;
}

pid_t writerOfTemporary(std::string_view fileName, std::string_view targetName,
                        std::size_t nameMax) {
  const std::string head = headOf(targetName, nameMax);
  // Requiring more than head plus ending leaves a non-empty middle; the name must also start with
  // this target's head and end in .saving.
  if (fileName.size() <= head.size() + kEnding.size() || fileName.substr(0, head.size()) != head ||
      fileName.substr(fileName.size() - kEnding.size()) != kEnding)
    return 0;
  std::string_view middle =
      fileName.substr(head.size(), fileName.size() - head.size() - kEnding.size());
  std::size_t dash = middle.find('-');
  if (dash == std::string_view::npos || !isAllDigits(middle.substr(0, dash)) ||
      !isAllDigits(middle.substr(dash + 1)))
    return 0;
  pid_t pid = 0;
  // A pid too large for pid_t fails here and yields 0, the same as any name that is not a
  // temporary.
  auto [end, error] = std::from_chars(middle.data(), middle.data() + dash, pid);
  if (error != std::errc() || end != middle.data() + dash) return 0;
  return pid;
}

void removeStaleTemporaries(const std::filesystem::path& folder, std::string_view targetName,
                            std::size_t nameMax) {
  std::error_code ec;
  // An empty path stands for the current folder; failing to open or to advance the iterator ends
  // the loop without a report.
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    pid_t pid = writerOfTemporary(name, targetName, nameMax);
    std::error_code ignored;  // a file it cannot remove is left alone
    if (pid > 0 && processIsGone(pid)) std::filesystem::remove(it->path(), ignored);
  }
}

std::size_t nameLimitOf(const std::filesystem::path& folder) {
#ifdef _WIN32
  (void)folder;
  return 255;  // NTFS, FAT32's long names and ReFS alike
#else
  // pathconf returns -1 when there is no limit or the query fails; 255 is used then.
  long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : 255;
#endif
}

}  // namespace gw::files
