// Writes a Document back as ASCII DXF: untouched tags byte for byte, the others formatted.
#pragma once

#include <string>

#include "standins/cad/dxf/byte_sink.h"
#include "standins/cad/dxf/document.h"

namespace gw::cad::dxf {

void writeDocument(const Document& document, ByteSink& sink);
std::string documentBytes(const Document& document);

}  // namespace gw::cad::dxf
