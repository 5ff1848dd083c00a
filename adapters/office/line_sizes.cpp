/*
 * Reads and writes a range's row heights and column widths, and fits them to their cells, through
 * the properties of all the range's rows or columns at once, taken from allLines. Each setter
 * first checks the value's range. It then converts points, or characters through the column units,
 * to hundredths of a millimetre and writes inside the range's call guard. After that it notes a
 * change on the session. Reading a width walks the columns one by one, and AutoFit picks columns
 * or rows by the member that reached the range.
 */
#include "adapters/office/line_sizes.h"

#include <cmath>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <optional>

#include "platform/automation_error.h"
#include "platform/column_units.h"
#include "platform/uno/uno_object.h"

namespace gw::adapters::office {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using gw::uno::UnoObject;

namespace {

// The office keeps sizes in hundredths of a millimetre.
constexpr double kHundredthsOfMmPerPoint = 2540.0 / 72.0;

// Rounds to the nearest unit: 12 points times 2540/72 is 423.33, giving 423.
sal_Int32 hundredthsOfMm(double points) {
  return static_cast<sal_Int32>(std::lround(points * kHundredthsOfMmPerPoint));
}

// The properties of all the range's columns (rows) at once: a write to them writes each.
Reference<css::beans::XPropertySet> allLines(UnoObject& range, bool columns) {
  auto lines = range.cellRangeAs<css::table::XColumnRowRange>();
  Reference<css::beans::XPropertySet> all;
  // Errors from getting the lines are reported under "Columns" or "Rows", not under the member
  // being set.
  range.guarded(columns ? "Columns" : "Rows", [&] {
    if (columns)
      all.set(lines->getColumns(), UNO_QUERY_THROW);
    else
      all.set(lines->getRows(), UNO_QUERY_THROW);
  });
  return all;
}

bool reachedAs(const UnoObject& range, std::string_view lines, std::string_view entireLine) {
  return sameMemberName(range.reachedBy(), lines) || sameMemberName(range.reachedBy(), entireLine);
}

}  // namespace

void setRowHeight(UnoObject& range, std::string_view member, const Variant& value) {
  const double points = value.toDouble();
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  if (!(points >= 0.0 && points <= kMaxRowHeightPoints))
    throw AutomationError("Unable to set the RowHeight property of the Range class: " +
                          value.toUtf8() + " is not 0 to 409.5 points");
  Reference<css::beans::XPropertySet> rows = allLines(range, false);
  range.guarded(member, [&] { rows->setPropertyValue("Height", Any(hundredthsOfMm(points))); });
  range.session().noteChange();
}

void setColumnWidth(UnoObject& range, std::string_view member, const Variant& value) {
  const double characters = value.toDouble();
  if (!(characters >= 0.0 && characters <= kMaxColumnWidthCharacters))
    throw AutomationError("Unable to set the ColumnWidth property of the Range class: " +
                          value.toUtf8() + " is not 0 to 255 characters");
  Reference<css::beans::XPropertySet> columns = allLines(range, true);
  range.guarded(member, [&] {
    // A width of 0 leaves the stored Width untouched and only hides the column, so showing it
    // again later sets a new width.
    if (characters > 0.0)
      columns->setPropertyValue("Width", Any(hundredthsOfMm(pointsFromCharacters(characters))));
    columns->setPropertyValue("IsVisible", Any(characters > 0.0));
  });
  range.session().noteChange();
}

Variant columnWidth(UnoObject& range, std::string_view member) {
  Reference<css::container::XIndexAccess> columns(allLines(range, true), UNO_QUERY_THROW);
  std::optional<double> common;
  bool differ = false;
  range.guarded(member, [&] {
    const sal_Int32 count = columns->getCount();
    // Stops at the first column whose width differs from the first one's, since the answer is then
    // already known.
    for (sal_Int32 i = 0; i < count && !differ; ++i) {
      Reference<css::beans::XPropertySet> column(columns->getByIndex(i), UNO_QUERY_THROW);
      bool shown = true;
      column->getPropertyValue("IsVisible") >>= shown;
      sal_Int32 width = 0;
      if (shown) column->getPropertyValue("Width") >>= width;
      // A hidden column counts as 0 characters, and its stored Width is never read.
      const double characters = shown ? charactersFromPoints(width / kHundredthsOfMmPerPoint) : 0.0;
      if (!common)
        common = characters;
      else
        differ = *common != characters;
    }
  });
  // With no columns at all, common stays unset and the answer is empty, as it is when the widths
  // differ.
  return differ || !common ? Variant() : Variant(*common);
}

void autoFit(UnoObject& range, std::string_view member) {
  // Columns are tested first, so a range reached as Columns or EntireColumn gets OptimalWidth.
  const bool columns = reachedAs(range, "Columns", "EntireColumn");
  if (!columns && !reachedAs(range, "Rows", "EntireRow"))
    throw AutomationError("AutoFit method of Range class failed: the range is not columns or rows");
  Reference<css::beans::XPropertySet> lines = allLines(range, columns);
  const rtl::OUString fitted = columns ? rtl::OUString("OptimalWidth") : "OptimalHeight";
  range.guarded(member, [&] { lines->setPropertyValue(fitted, Any(true)); });
  range.session().noteChange();
}

}  // namespace gw::adapters::office
