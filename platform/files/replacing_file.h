// Saving a file so that a failed, interrupted or killed save never destroys what was there:
// the bytes go to a temporary file beside the target (unnamed where the kernel offers one, so
// that a killed process leaves nothing behind), which replaces the target in one step once
// complete. Every writer of documents and settings saves through this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gw::files {

// A save that failed or was refused; the target is then as it was.
class SaveError : public std::runtime_error {
 public:
  // what(): "cannot save <target>: <reason>".
  SaveError(const std::filesystem::path& target, std::string reason);
  const std::string& reason() const { return reason_; }
  // The system's error number behind it; 0 for a refusal of ours.
  int error() const { return error_; }

  // `reason` with the system's text of `error`: "writing failed (No space left on device)".
  static SaveError fromErrno(const std::filesystem::path& target, std::string_view reason,
                             int error);

 private:
  std::string reason_;
  int error_ = 0;
};

// Which symbolic links a save goes through to the file it replaces.
enum class LinkRule {
  // A link is followed only when it and the folder it lies in belong to the user who saves: a
  // link someone else planted (in a shared folder such as /tmp) never leads a save, least of
  // all a privileged one, to replace a file of the link's choosing.
  FollowOwnLinks,
  // A target that is a symbolic link is refused (files the program keeps for itself).
  RefuseLinks,
};

// Refuses a target that exists and is no regular file (a directory, device, FIFO or socket),
// after following the symbolic links `rule` allows (naming a link it refuses), and returns the
// path of the file that a save replaces (the target itself, or the file its links end at).
// Raises SaveError.
std::filesystem::path checkReplaceable(const std::filesystem::path& target,
                                       LinkRule rule = LinkRule::FollowOwnLinks);

class ReplacingFile {
 public:
  // Checks the target (checkReplaceable), removes temporary files of the same target that a
  // killed process left behind, and opens the temporary file. Raises SaveError.
  explicit ReplacingFile(const std::filesystem::path& target,
                         LinkRule rule = LinkRule::FollowOwnLinks);
  // Discards the temporary file unless commit() succeeded.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Raises SaveError ("writing failed (...)").
  void write(std::string_view bytes);
  void write(std::span<const std::uint8_t> bytes);

  // Puts the bytes written so far on the disk, so that commit() has little left to do. Raises
  // SaveError.
  void sync();

  // Puts the written bytes on the disk and replaces the target with them; the new file keeps
  // the permissions of the one it replaces, and its owner and group where the saver may give
  // them (a privileged saver always; anyone a group of their own). Raises SaveError; the target is
  // then unchanged.
  void commit();

  // The target as given, and the file that commit() replaces.
  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& replacedFile() const { return file_; }
  // Whether the bytes go to an unnamed file (given a name only in commit()).
  bool isUnnamed() const { return unnamed_; }
  // The temporary file's name while it has one; empty for an unnamed file.
  const std::filesystem::path& temporaryPath() const { return named_; }

 private:
  void openNamed();
  std::filesystem::path linkUnnamed();
  [[noreturn]] void fail(std::string_view reason, int error) const;

  std::filesystem::path target_;
  std::filesystem::path file_;
  std::filesystem::path folder_;
  std::size_t nameMax_ = 255;
  std::filesystem::path named_;  // the temporary's name while it has one
  int fd_ = -1;
  bool unnamed_ = false;
  bool committed_ = false;
};

// Creates or replaces `target` with `bytes` through a ReplacingFile.
void replaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace gw::files
