/*
 * Wraps one iconv descriptor: it is opened in the constructor and closed in the destructor when
 * valid. Each convert call starts from a reset shift state and succeeds only if all the input was
 * converted.
 */
#include "platform/iconv_converter.h"

#include <iconv.h>

namespace gw {

namespace {

const auto kNoDescriptor = reinterpret_cast<iconv_t>(-1);

iconv_t descriptorOf(void* d) {
  return static_cast<iconv_t>(d);
}

}  // namespace

IconvConverter::IconvConverter(const char* to, const char* from)
    : descriptor_(iconv_open(to, from)) {}

IconvConverter::~IconvConverter() {
  if (ok()) iconv_close(descriptorOf(descriptor_));
}

bool IconvConverter::ok() const {
  return descriptorOf(descriptor_) != kNoDescriptor;
}

bool IconvConverter::convert(const char* in, std::size_t inLength, char* out,
                             std::size_t& outLength) {
  if (!ok()) return false;
  iconv_t cd = descriptorOf(descriptor_);
  // Without this reset, a stateful encoding would carry shift state left over from an earlier,
  // possibly failed, call.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
  char* source = const_cast<char*>(in);
  std::size_t left = inLength;
  char* target = out;
  std::size_t room = outLength;
  if (iconv(cd, &source, &left, &target, &room) == static_cast<std::size_t>(-1) || left != 0)
    return false;
  // room holds the unused space, so this turns outLength into the number of bytes written.
  outLength -= room;
  return true;
}

bool IconvConverter::convert(std::string_view in, std::string& out) {
  // Four bytes per input byte cover UTF-32 from any single-byte code page.
  out.assign(in.size() * 4 + 16, '\0');
  std::size_t written = out.size();
  if (!convert(in.data(), in.size(), out.data(), written)) return false;
  // Cuts the buffer down to what iconv wrote; a failed conversion leaves out at its full
  // zero-filled size.
  out.resize(written);
  return true;
}

}  // namespace gw
