// glibc's iconv between two encodings: the one wrapper every converter of ours goes through.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw {

// One conversion descriptor, reset to its initial shift state before each conversion. Not to be
// shared between threads: keep one per thread (thread_local).
class IconvConverter {
 public:
  // Encoding names as iconv knows them ("CP936", "UTF-32LE"); ok() tells whether it knows them.
  IconvConverter(const char* to, const char* from);
  ~IconvConverter();
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  bool ok() const;

  // Converts all `inLength` bytes of `in` into `out`, which has room for `outLength` bytes;
  // `outLength` becomes the number written. False when iconv refuses any of the input or the
  // room is too small.
  bool convert(const char* in, std::size_t inLength, char* out, std::size_t& outLength);
  // The same into a string, which takes the whole result.
  bool convert(std::string_view in, std::string& out);

 private:
  void* descriptor_;  // iconv_t, kept out of this header
};

}  // namespace gw
