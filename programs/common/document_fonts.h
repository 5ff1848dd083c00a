// The faces Chinese documents name ("宋体", "黑体", ...) and common Western office faces,
// mapped to faces Debian installs, so that texts keep their look. Call once, after the
// application object exists.
#pragma once

namespace gw::programs {

void installDocumentFontSubstitutions();

}  // namespace gw::programs
