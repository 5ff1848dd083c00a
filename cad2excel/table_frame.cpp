/*
 * Finds the angle a table's lines and texts are all drawn at, and turns both back so the grid can
 * be read upright. LinesLean takes the longest segment's angle, folded into a quarter turn, after
 * checking every segment against it. CommonTextAngle checks that all texts share one rotation
 * matching that lean up to quarter turns. TurnIntoTableFrame turns the segments about their middle
 * and recovers each text's turned rectangle from its upright box before renewing the capture's
 * minima.
 */
#include "cad2excel/table_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gw::cad2excel {

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2.0;
constexpr double kOneDegree = std::numbers::pi / 180.0;

// The angle folded into (−π/4, π/4].
double foldedIntoQuarter(double angle) {
  // remainder gives [−π/4, π/4], and −π/4 is moved to π/4. So 100° folds to 10° and −45° becomes
  // 45°.
  double folded = std::remainder(angle, kQuarterTurn);
  if (folded <= -kQuarterTurn / 2.0) folded += kQuarterTurn;
  return folded;
}

bool sameUpToQuarterTurns(double a, double b) {
  // True when the difference lies within a degree of a whole number of quarter turns, for example
  // 1° and 90.5°.
  return std::fabs(std::remainder(a - b, kQuarterTurn)) <= kOneDegree;
}

}  // namespace

std::optional<double> LinesLean(const LineSegments& segments) {
  std::optional<double> lean;
  double longest = 0.0;
  for (const LineSegment& s : segments) {
    const double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    // Segments of zero or NaN length carry no angle and are skipped.
    if (!(length > 0.0)) continue;
    const double angle = foldedIntoQuarter(std::atan2(s.y2 - s.y1, s.x2 - s.x1));
    // Every segment is checked against the lean so far, so one that lies at another angle returns
    // none.
    if (lean && !sameUpToQuarterTurns(angle, *lean)) return std::nullopt;
    if (length > longest) {
      longest = length;
      lean = angle;
    }
  }
  return lean;
}

std::optional<double> CommonTextAngle(const std::vector<double>& rotations, double lean) {
  if (rotations.empty()) return std::nullopt;
  const double first = rotations.front();
  // Each rotation must lie within a degree of the first, taken modulo a full turn.
  for (double r : rotations)
    if (std::fabs(std::remainder(r - first, 2.0 * std::numbers::pi)) > kOneDegree)
      return std::nullopt;
  // The texts' own rotation is returned, not the folded lean: lines at 5° and texts at 95° give
  // 95°.
  if (!sameUpToQuarterTurns(first, lean)) return std::nullopt;
  return first;
}

void TurnIntoTableFrame(TextCapture& capture, LineSegments& segments, double angle) {
  // The segments must not be empty, since the first one seeds the bounds.
  double minX = segments.front().x1;
  double maxX = minX;
  double minY = segments.front().y1;
  double maxY = minY;
  for (const LineSegment& s : segments) {
    minX = std::min({minX, s.x1, s.x2});
    maxX = std::max({maxX, s.x1, s.x2});
    minY = std::min({minY, s.y1, s.y2});
    maxY = std::max({maxY, s.y1, s.y2});
  }
  const double pivotX = (minX + maxX) / 2.0;
  const double pivotY = (minY + maxY) / 2.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Turns by −angle about the middle of the segments' bounds. At angle π/2, the offset (1, 0)
  // becomes (0, −1).
  auto turn = [&](double& x, double& y) {
    const double dx = x - pivotX;
    const double dy = y - pivotY;
    x = pivotX + dx * c + dy * s;
    y = pivotY - dx * s + dy * c;
  };
  for (LineSegment& segment : segments) {
    turn(segment.x1, segment.y1);
    turn(segment.x2, segment.y2);
  }

  // The upright box of a rectangle W × H turned by the angle is W|c| + H|s| wide and
  // W|s| + H|c| high, around the same middle.
  const double ac = std::fabs(c);
  const double as = std::fabs(s);
  // Solving w = W|c| + H|s| and h = W|s| + H|c| for W and H divides by c² − s², which equals cos
  // 2θ.
  const double determinant = ac * ac - as * as;
  capture.minX = TextCapture::kNoMinimum;
  capture.minY = TextCapture::kNoMinimum;
  for (std::size_t i = 0; i < capture.points.size(); ++i) {
    TACADPointItem& box = capture.points[i];
    const double w = box.MaxX - box.MinX;
    const double h = box.MaxY - box.MinY;
    double width = 0.0;
    double height = 0.0;
    // A determinant below 0.2 in size means within about 5.8° of an eighth turn, where the
    // solution above becomes unstable.
    if (std::fabs(determinant) >= 0.2) {
      width = (w * ac - h * as) / determinant;
      height = (h * ac - w * as) / determinant;
    } else {
      // Near half a quarter turn both sizes are ill told apart; the text height stands in for
      // the rectangle's height.
      height = std::min(capture.texts[i].Height, std::min(w, h));
      // The width follows from w = W|c| + H|s| once the height is fixed; the floor keeps the
      // division finite.
      width = (w - height * as) / std::max(ac, 1e-9);
    }
    // Rounding can make a size slightly negative, and it is clamped to zero.
    width = std::max(width, 0.0);
    height = std::max(height, 0.0);
    double x = (box.MinX + box.MaxX) / 2.0;
    double y = (box.MinY + box.MaxY) / 2.0;
    // The box's centre is turned like the lines, and the upright box is rebuilt around it.
    turn(x, y);
    box.MinX = x - width / 2.0;
    box.MaxX = x + width / 2.0;
    box.MinY = y - height / 2.0;
    box.MaxY = y + height / 2.0;
    capture.minX = std::min(capture.minX, box.MinX);
    capture.minY = std::min(capture.minY, box.MinY);
  }
}

}  // namespace gw::cad2excel
