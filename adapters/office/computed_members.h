// Members whose values LibreOffice's object model reports differently from the desktop
// applications, answered from the office's own cell and text properties instead: a range's
// Borders(i) (line style, weight, colour index), HorizontalAlignment and VerticalAlignment, the
// Superscript, Subscript and Underline of a cell's characters (with Count and Text of those
// characters), and the word processor's Selection.Text with paragraphs ending in "\r". Two writes
// go to the office's own properties too: a range's RowHeight (the object model's write brings the
// office down now and then) and a workbook's SaveAs under a .xlsx name (written in the Open XML
// format, not the office's older binary one).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/dispatch.h"

namespace gw::uno {
class UnoObject;
}

namespace gw::adapters::office {

// The computed answer to a get, put or call of `member` on `self`, or nullopt when the office's
// own answer stands (a gw::uno::MemberAdapter).
std::optional<Variant> computeMember(gw::uno::UnoObject& self, InvokeKind kind,
                                     std::string_view member, std::span<Arg> args,
                                     const Variant* value);

}  // namespace gw::adapters::office
