// Where written bytes go: a string in memory (tests compare it) or a file.
#pragma once

#include <string>
#include <string_view>

namespace gw::cad::dxf {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

class StringSink final : public ByteSink {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace gw::cad::dxf
