// The exception of every failed automation call; its text is what the user is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace gw {

class AutomationError : public std::runtime_error {
 public:
  explicit AutomationError(const std::string& messageUtf8) : std::runtime_error(messageUtf8) {}
};

}  // namespace gw
