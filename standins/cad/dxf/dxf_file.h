// Opening and saving DXF files.
#pragma once

#include <filesystem>

#include "standins/cad/dxf/document.h"

namespace gw::cad::dxf {

// Throws DxfError naming the file when it cannot be read, is no regular file, or is no ASCII
// DXF (see parseDocument).
Document loadDocument(const std::filesystem::path& path);

// Writes to a temporary file beside `path` and renames it over `path`; on any failure the
// target is left as it was. Throws std::runtime_error naming the file.
void saveDocument(const Document& document, const std::filesystem::path& path);

}  // namespace gw::cad::dxf
