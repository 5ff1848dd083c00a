// A CAD application with a drawing file open in it, a scratch directory for files, and the
// automation values the conversions pass.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing_samples.h"
#include "platform/automation.h"
#include "standins/cad/application.h"
#include "standins/cad/file/drawing_file.h"

namespace gw::cad::file::test {

inline Variant doubles(std::vector<double> values) {
  return Variant(SafeArray::ofDoubles(std::move(values)));
}
inline Variant point(double x, double y, double z = 0.0) {
  return Variant(makePoint(x, y, z));
}
inline Point3 pointOf(const Variant& v) {
  std::vector<double> d = v.array().toDoubles();
  return {d.at(0), d.at(1), d.size() > 2 ? d[2] : 0.0};
}

// An application with a drawing file open in it.
struct OpenDrawing {
  std::shared_ptr<Application> app = Application::create();
  std::optional<DrawingFile> file;

  Variant modelSpace() const { return activeDocument().get("ModelSpace"); }
  Variant activeDocument() const { return app->asVariant().get("ActiveDocument"); }
  // The automation object of the entity with that handle.
  Variant entity(std::string_view handle) const {
    std::optional<EntityId> id = app->drawing().findHandle(handle);
    if (!id) throw std::runtime_error("no entity " + std::string(handle));
    return Variant(app->entityObject(*id));
  }
  const Entity& drawingEntity(std::string_view handle) const {
    return app->drawing().entity(app->drawing().findHandle(handle).value());
  }
};

class CadFileTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::filesystem::path in = dir / "in.dxf";
  std::filesystem::path out = dir / "out.dxf";

  // `bytes` written to in.dxf and opened.
  OpenDrawing open(const std::string& bytes) {
    writeBytes(in, bytes);
    return openFile(in);
  }
  static OpenDrawing openFile(const std::filesystem::path& path) {
    OpenDrawing d;
    d.file.emplace(DrawingFile::open(d.app, path));
    return d;
  }
  static OpenDrawing newDrawing() {
    OpenDrawing d;
    d.file.emplace(DrawingFile::create(d.app));
    return d;
  }
  // Saves to out.dxf and answers its bytes.
  std::string save(const OpenDrawing& d) {
    d.file->save(out);
    return readBytes(out);
  }
};

}  // namespace gw::cad::file::test
