#include "standins/cad/dxf/dxf_file.h"

#include <memory>
#include <string>

#include "platform/files/whole_file.h"
#include "standins/cad/dxf/byte_sink.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/dxf_error.h"

namespace gw::cad::dxf {

namespace {

// The document's bytes straight into the file being saved.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(files::ReplacingFile& file) : file_(file) {}
  void write(std::string_view bytes) override { file_.write(bytes); }

 private:
  files::ReplacingFile& file_;
};

}  // namespace

namespace {

std::string drawingBytes(const std::filesystem::path& path) {
  try {
    return files::readWholeFile(path, {kMaxDrawingFileBytes, "a drawing file"});
  } catch (const files::ReadError& e) {
    throw DxfError(path.string(), 0, e.reason());
  }
}

}  // namespace

Document loadDocument(const std::filesystem::path& path) {
  return parseDocument(drawingBytes(path), path.string());
}

Document loadPackedDocument(const std::filesystem::path& path) {
  return parsePackedDocument(std::make_shared<const std::string>(drawingBytes(path)),
                             path.string());
}

void writeDocumentTo(const Document& document, files::ReplacingFile& file,
                     PendingEntities* pending) {
  FileSink sink(file);
  writeDocument(document, sink, pending);
}

void saveDocument(const Document& document, const std::filesystem::path& path,
                  PendingEntities* pending) {
  // The document is streamed through FileSink into the ReplacingFile. commit runs only after
  // writeDocument returns, so an exception thrown while writing skips it.
  files::ReplacingFile file(path);
  writeDocumentTo(document, file, pending);
  file.commit();
}

}  // namespace gw::cad::dxf
