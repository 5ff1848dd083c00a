// The bytes of an entity's tags as a file held them: either a stretch of the file's bytes,
// shared with every other entity read from that file, or bytes of the entity's own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gw::cad::dxf {

class PackedBytes {
 public:
  PackedBytes() = default;
  // Bytes of its own.
  explicit PackedBytes(std::string bytes);
  // `size` bytes of `source` from `offset`; both must fit in 32 bits.
  PackedBytes(std::shared_ptr<const std::string> source, std::size_t offset, std::size_t size);

  std::string_view view() const {
    return source_ ? std::string_view(*source_).substr(offset_, size_) : std::string_view();
  }
  bool empty() const { return size_ == 0; }
  bool operator==(const PackedBytes& other) const { return view() == other.view(); }

 private:
  std::shared_ptr<const std::string> source_;
  std::uint32_t offset_ = 0;
  std::uint32_t size_ = 0;
};

}  // namespace gw::cad::dxf
