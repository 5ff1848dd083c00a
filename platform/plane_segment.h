// Whether a segment of the drawing plane has a point in (or on the edge of) an axis-aligned
// rectangle: the test by which a CAD program's crossing selection finds a line. The stand-in CAD
// program selects with it, and Excel→ACAD works out with it which table line a border continues.
#pragma once

namespace gw {

struct PlanePoint {
  double x = 0.0;
  double y = 0.0;
};

// The rectangle xmin..xmax, ymin..ymax; its edges belong to it.
struct PlaneRectangle {
  double xmin = 0.0;
  double ymin = 0.0;
  double xmax = 0.0;
  double ymax = 0.0;
};

bool segmentTouchesRectangle(PlanePoint a, PlanePoint b, const PlaneRectangle& rectangle);

}  // namespace gw
