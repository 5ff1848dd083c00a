/*
 * Turns failed COM results into AutomationError text. throwComError uses the server's EXCEPINFO
 * description when the call returned DISP_E_EXCEPTION. Otherwise it uses the system's
 * FormatMessageW text for the code, prefixed with the member or action and followed by the blamed
 * argument's number. The EXCEPINFO strings are freed before the error is raised.
 */
#include "platform/com/com_error.h"

#include <oleauto.h>

#include <cstdio>

#include "platform/automation_error.h"
#include "platform/text.h"

namespace gw::com {

namespace {

std::string hexCode(HRESULT hr) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08lX", static_cast<unsigned long>(hr));
  return buf;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

}  // namespace

std::string bstrToUtf8(BSTR text) {
  if (!text) return {};
  return utf16ToUtf8(
      std::u16string_view(reinterpret_cast<const char16_t*>(text), SysStringLen(text)));
}

std::string resultText(HRESULT hr) {
  wchar_t* buffer = nullptr;
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, hence the cast of the
  // pointer's address and the LocalFree below. trimmed strips trailing line breaks and spaces.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text;
  if (length > 0 && buffer)
    text = trimmed(
        utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), length)));
  if (buffer) LocalFree(buffer);
  if (text.empty()) return "error " + hexCode(hr);
  return text + " (" + hexCode(hr) + ")";
}

std::string exceptionText(const EXCEPINFO& info, HRESULT hr) {
  EXCEPINFO filled = info;
  // A server may defer filling the record to a callback.
  if (filled.pfnDeferredFillIn) filled.pfnDeferredFillIn(&filled);
  const std::string source = trimmed(bstrToUtf8(filled.bstrSource));
  const std::string description = trimmed(bstrToUtf8(filled.bstrDescription));
  // The code used is scode when it is set. Otherwise a nonzero wCode is placed under 0x80040000,
  // so wCode 5 gives 0x80040005. Failing both, the call's own result is used.
  const HRESULT code = filled.scode != 0   ? filled.scode
                       : filled.wCode != 0 ? static_cast<HRESULT>(0x80040000u | filled.wCode)
                                           : hr;
  if (description.empty()) return (source.empty() ? "" : source + ": ") + resultText(code);
  return description;
}

void clearExceptionInfo(EXCEPINFO& info) {
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  info = EXCEPINFO{};
}

void throwComError(HRESULT hr, std::string_view what, EXCEPINFO* info, int argumentError) {
  if (hr == DISP_E_EXCEPTION && info) {
    // The application's own words, as its users know them.
    std::string text = exceptionText(*info, hr);
    clearExceptionInfo(*info);
    throw AutomationError(text);
  }
  std::string text = resultText(hr);
  // argumentError is 0-based while the message is 1-based, so position 0 reads as "in argument 1".
  if (argumentError >= 0 && (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_PARAMNOTFOUND))
    text += " in argument " + std::to_string(argumentError + 1);
  throw AutomationError(std::string(what) + ": " + text);
}

}  // namespace gw::com
