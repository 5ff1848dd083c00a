// The error a conversion raises itself (a number field that holds no number, a table that cannot
// be laid out or placed, arithmetic that would fail): its text is what the user is shown, in the
// window's language. Failures of the outside applications stay AutomationError.
#pragma once

#include <stdexcept>
#include <string>

namespace gw::automation {

class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& messageUtf8) : std::runtime_error(messageUtf8) {}
};

}  // namespace gw::automation
