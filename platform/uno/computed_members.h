// Members whose values LibreOffice's object model reports differently from the desktop
// applications, answered from the office's own cell and text properties instead: a range's
// Borders(i) (line style, weight, colour index), HorizontalAlignment and VerticalAlignment, the
// Superscript, Subscript and Underline of a cell's characters, and the word processor's
// Selection.Text with paragraphs ending in "\r".
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/dispatch.h"

namespace gw::office {

class UnoObject;

// The computed answer to a get, put or call of `member` on `self`, or nullopt when the office's
// own answer stands.
std::optional<Variant> computeMember(UnoObject& self, InvokeKind kind, std::string_view member,
                                     std::span<Arg> args, const Variant* value);

}  // namespace gw::office
