/*
 * Saves and restores option controls as records: a length-prefixed code page 936 name, a
 * length-prefixed body holding the control's state stream, and for combo-box layouts a trailing
 * selected index. writeOptions back-fills each body length once the body is written; readOptions
 * checks every control's design first, then reads records in turn, matching each by name, and
 * prefixes any error with the record's number.
 */
#include "codecs/options_file/options_file.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "codecs/files/replace_file.h"
#include "codecs/options_file/control_design.h"
#include "codecs/options_file/form_reader.h"
#include "codecs/options_file/options_error.h"
#include "codecs/options_file/state_stream.h"
#include "platform/ascii_case.h"
#include "platform/codepage936.h"
#include "platform/files/whole_file.h"
#include "platform/message_text.h"
#include "platform/text.h"

namespace gw::options_file {

namespace {

const ControlDesign& designOf(const OptionControl& control) {
  return designNamed(control.name());
}

// The control a record names, compared as the names are stored (code page 936).
OptionControl* findControl(OptionControlSet& controls, std::string_view storedName) {
  // Decoding the stored name to UTF-16 and comparing without ASCII case lets a record stored as
  // EDITTHIN find the control EditThin.
  std::u16string wanted = fromCp936(storedName);
  for (std::size_t i = 0; i < controls.count(); ++i) {
    if (equalIgnoringAsciiCase<char16_t>(utf8ToUtf16(controls.at(i).name()), wanted)) {
      return &controls.at(i);
    }
  }
  return nullptr;
}

std::int32_t checkedSize(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("an option record holds less than 2 GiB");
  }
  return static_cast<std::int32_t>(size);
}

// A length field that must be covered by the bytes that follow it.
std::size_t lengthField(FormReader& in) {
  std::int32_t n = in.int32();
  if (n < 0) throw OptionsFileError("a length is negative");
  // The sign is checked before the cast, where -1 would become a huge size.
  if (static_cast<std::size_t>(n) > in.remaining()) throw OptionsFileError("the data ends early");
  return static_cast<std::size_t>(n);
}

void readRecord(OptionControlSet& controls, FormReader& file, std::string& name) {
  auto nameBytes = file.take(lengthField(file));
  name.assign(reinterpret_cast<const char*>(nameBytes.data()), nameBytes.size());
  auto body = file.take(lengthField(file));
  OptionControl* control = findControl(controls, name);
  if (!control) return;  // a control this window does not have: skipped by its size
  if (body.size() > kMaxControlRecordBytes) {
    throw OptionsFileError("the record holds " + std::to_string(body.size()) +
                           " bytes, more than the " + std::to_string(kMaxControlRecordBytes) +
                           " bytes an option control's record may hold");
  }

  const ControlDesign& design = designOf(*control);
  FormReader in(body);
  // The stream and, for combo boxes, the trailing index are both read before anything is applied,
  // so a record that fails to parse leaves the control unchanged.
  std::vector<StoredProperty> properties = readStateStream(in, layoutClass(layoutOf(design)));
  std::optional<std::int32_t> itemIndex;
  if (layoutClass(layoutOf(design)) == ControlClass::ComboBox) itemIndex = in.int32();

  applyStateStream(properties, *control);
  // A check box's record holds its tick only when it is ticked: a record without one is of an
  // unticked box, whatever the box starts as.
  const bool holdsTick = std::any_of(properties.begin(), properties.end(), [](const auto& p) {
    return p.id == Prop::Checked || p.id == Prop::State;
  });
  if (design.kind == ControlKind::CheckBox && !holdsTick) control->setChecked(false);
  // The stored index goes in last, after the properties, and only when it differs from the
  // control's current one; setItemIndex runs no click handler.
  if (itemIndex && *itemIndex != control->itemIndex()) control->setItemIndex(*itemIndex);
}

}  // namespace

Bytes writeOptions(const OptionControlSet& controls) {
  FormWriter out;
  for (std::size_t i = 0; i < controls.count(); ++i) {
    const OptionControl& control = controls.at(i);
    const ControlDesign& design = designOf(control);
    std::string name = toCp936(utf8ToUtf16(control.name()));
    out.int32(checkedSize(name.size()));
    out.raw(name);
    // The body size is unknown yet: a zero placeholder is written and its offset kept, and
    // patchInt32 later fills in the bytes written after the field, excluding its own 4.
    std::size_t sizeAt = out.position();
    out.int32(0);
    writeStateStream(out, design, control);
    if (layoutClass(layoutOf(design)) == ControlClass::ComboBox) out.int32(control.itemIndex());
    // E.g. a placeholder at offset 20 and a position of 124 afterwards give a body of 124 - 20 - 4
    // = 100 bytes.
    out.patchInt32(sizeAt, checkedSize(out.position() - sizeAt - 4));
  }
  return out.bytes();
}

void readOptions(OptionControlSet& controls, std::span<const std::uint8_t> file) {
  // Every control's design is looked up first, so a control outside the window's design raises
  // std::invalid_argument before any record is applied.
  for (std::size_t i = 0; i < controls.count(); ++i) designOf(controls.at(i));
  FormReader in(file);
  // Reads at most count() records, stopping earlier at the end of the data; any bytes after that
  // many records are not read.
  for (std::size_t record = 0; record < controls.count() && !in.atEnd(); ++record) {
    std::string name;
    try {
      readRecord(controls, in, name);
    } catch (const OptionsFileError& e) {
      std::string which = "record " + std::to_string(record + 1);
      // readRecord fills name before reading the body, so an error after the name was read also
      // gives the control's name, decoded from code page 936.
      if (!name.empty()) which += " (" + quotedValue(utf16ToUtf8(fromCp936(name))) + ")";
      throw OptionsFileError(which + ": " + e.what());
    }
  }
}

void loadOptionsInto(OptionControlSet& controls, const std::filesystem::path& file) {
  std::string contents;
  try {
    contents = files::readWholeFile(file, {kMaxOptionsFileBytes, "an options file"});
  } catch (const files::ReadError& e) {
    throw OptionsFileError("Cannot open file \"" + file.string() + "\". " +
                           files::reasonInSystemWords(e.error(), e.reason()));
  }
  try {
    readOptions(controls,
                std::span(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()));
  } catch (const OptionsFileError& e) {
    throw OptionsFileError("The options file \"" + file.string() + "\" is damaged: " + e.what());
  }
}

void saveOptionsFrom(const OptionControlSet& controls, const std::filesystem::path& file) {
  // The options file is the program's own: a link in its place (planted, or leading to some
  // other file) is refused rather than followed, so its target is never replaced.
  files::replaceFile(file, writeOptions(controls), files::LinkRule::RefuseLinks);
}

}  // namespace gw::options_file
