// The error an options file raises when it cannot be read or written; its text is what the
// error report shows.
#pragma once

#include <stdexcept>

namespace gw::options_file {

class OptionsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace gw::options_file
