// The terminal gridwell-cli writes to. Its texts are UTF-8; a Windows console shows them as
// such only while its output code page is UTF-8.
#pragma once

namespace gw::cli {

// Sets a Windows console's output code page to UTF-8 until the program ends, and puts the
// earlier one back then; does nothing elsewhere.
void showUtf8OnConsole();

}  // namespace gw::cli
