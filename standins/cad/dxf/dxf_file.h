// Opening and saving DXF files.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/files/replacing_file.h"
#include "standins/cad/dxf/document.h"
#include "standins/cad/dxf/document_writer.h"

namespace gw::cad::dxf {

// The largest drawing file we open.
inline constexpr std::uint64_t kMaxDrawingFileBytes = std::uint64_t{1} << 30;

// Throws DxfError naming the file when it cannot be read, is no regular file, is larger than
// kMaxDrawingFileBytes, or is no ASCII DXF (see parseDocument).
Document loadDocument(const std::filesystem::path& path);
// The same with the entities of the ENTITIES section packed (see parsePackedDocument).
Document loadPackedDocument(const std::filesystem::path& path);

// Writes to a temporary file beside `path` and renames it over `path`; on any failure the
// target is left as it was. Throws files::SaveError (a std::runtime_error) naming the file.
// With `pending`, the entities the document only keeps a place for come from it (see
// document_writer.h).
void saveDocument(const Document& document, const std::filesystem::path& path,
                  PendingEntities* pending = nullptr);

// Writes the document into a file that the caller then commits (or discards).
void writeDocumentTo(const Document& document, files::ReplacingFile& file,
                     PendingEntities* pending = nullptr);

}  // namespace gw::cad::dxf
