// Failed COM calls as automation errors, with the text the user is shown: the server's own
// description when it raised one (EXCEPINFO), else the system's text of the result code.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace gw::com {

// The server's description of an exception it raised, or, without one, its source and the
// system's text of its code.
std::string exceptionText(const EXCEPINFO& info, HRESULT hr);
// The system's message for a result code, with the code: "Unknown name. (0x80020006)".
std::string resultText(HRESULT hr);

// Raises AutomationError for a failed call of `what` (a member name, or an action such as
// "finding Excel.Application"): the server's description alone when it raised an exception,
// else `what` and the system's text of the code. `info` is the call's EXCEPINFO when it returned
// DISP_E_EXCEPTION; `argumentError` the position (0-based from the first argument) the server
// blamed for a type mismatch or missing argument.
[[noreturn]] void throwComError(HRESULT hr, std::string_view what, EXCEPINFO* info = nullptr,
                                int argumentError = -1);

// Frees the strings of an EXCEPINFO and clears it.
void clearExceptionInfo(EXCEPINFO& info);

// A BSTR as UTF-8; empty for a null BSTR.
std::string bstrToUtf8(BSTR text);

}  // namespace gw::com
