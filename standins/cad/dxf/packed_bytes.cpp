/*
 * Builds a PackedBytes either over bytes of its own or over a stretch of shared bytes. Both
 * constructors check that offset and size fit their 32-bit fields and lie within the source.
 */
#include "standins/cad/dxf/packed_bytes.h"

#include <stdexcept>

namespace gw::cad::dxf {

PackedBytes::PackedBytes(std::string bytes)
    : PackedBytes(std::make_shared<const std::string>(std::move(bytes)), 0, 0) {
  // Delegation starts with size 0 so that its range check passes; the real size is set here and
  // checked against the 32-bit field.
  size_ = static_cast<std::uint32_t>(source_->size());
  if (size_ != source_->size()) throw std::length_error("packed entity too large");
}

PackedBytes::PackedBytes(std::shared_ptr<const std::string> source, std::size_t offset,
                         std::size_t size)
    : source_(std::move(source)),
      offset_(static_cast<std::uint32_t>(offset)),
      size_(static_cast<std::uint32_t>(size)) {
  if (offset_ != offset || size_ != size || offset + size > source_->size())
    throw std::length_error("packed entity out of its bytes");
}

}  // namespace gw::cad::dxf
