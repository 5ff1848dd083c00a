// A file written beside its target and renamed over it once complete, so that a failed or
// interrupted save never leaves a half-written document behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "standins/cad/dxf/byte_sink.h"

namespace gw::cad::dxf {

class ReplacingFile final : public ByteSink {
 public:
  // Creates the temporary file in the target's folder. Throws std::runtime_error naming the
  // target when it cannot.
  explicit ReplacingFile(std::filesystem::path target);
  // Removes the temporary file unless commit() succeeded.
  ~ReplacingFile() override;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  void write(std::string_view bytes) override;
  // Flushes to disk and renames over the target (which keeps its permissions).
  void commit();

  const std::filesystem::path& temporaryPath() const { return temporary_; }

 private:
  [[noreturn]] void fail(std::string_view what, int error) const;

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace gw::cad::dxf
