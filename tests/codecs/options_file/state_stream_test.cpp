// One control's state stream: the properties each kind stores, in order, and reading them back.
#include <gtest/gtest.h>

#include <string>

#include "codecs/options_file/control_design.h"
#include "codecs/options_file/identifiers.h"
#include "codecs/options_file/options_error.h"
#include "codecs/options_file/plain_controls.h"
#include "codecs/options_file/state_stream.h"
#include "record_bytes.h"

namespace gw::options_file {
namespace {

using fixture::asBytes;
using fixture::asString;
using fixture::le32;
using fixture::shortString;

// Each control is written with its own design, and the bytes come back as a string so tests can
// compare them with string literals and search them.
std::string streamOf(const PlainControl& control) {
  FormWriter out;
  writeStateStream(out, control.design(), control);
  return asString(out.bytes());
}

// The atEnd check fails the test when the reader leaves bytes unread, so a stream with trailing
// data cannot pass just by yielding the right names.
std::vector<std::string> propertyNames(const std::string& stream, ControlClass cls) {
  Bytes bytes = asBytes(stream);
  FormReader in(bytes);
  std::vector<std::string> names;
  for (const StoredProperty& p : readStateStream(in, cls)) {
    names.emplace_back(propertyInfo(p.id).name);
  }
  EXPECT_TRUE(in.atEnd());
  return names;
}

// The expected stream has a signature, class name and control name, then each property as a
// short-string name, a tag byte and a value, and finally two zero bytes that end the properties
// and then the children.
TEST(StateStream, EditWithFontAtItsDesignValues) {
  PlainControlSet controls;
  // Literals are split, as in "\x06\x03" "0.0", because a hex escape swallows every hex digit
  // after it; the explicit lengths in std::string("\x02\x00", 2) keep the embedded zero byte.
  std::string expected =
      std::string("TPF0") + shortString("TEdit") + shortString("EditThin") + shortString("Left") +
      "\x02\x20" + shortString("Top") + "\x02\x13" + shortString("Width") + "\x02\x24" +
      shortString("Height") + "\x02\x14" + shortString("Font.Charset") + "\x07" +
      shortString("GB2312_CHARSET") + shortString("Font.Color") + "\x07" + shortString("clBlack") +
      shortString("Font.Height") + "\x02\xF4" + shortString("Font.Name") + "\x12" + le32(2) +
      "\x8B\x5B\x53\x4F" +  // 宋体
      shortString("Font.Style") + "\x0B" + shortString("fsBold") + std::string(1, '\0') +
      shortString("ParentFont") + "\x08" + shortString("TabOrder") + std::string("\x02\x00", 2) +
      shortString("Text") +
      "\x06\x03"
      "0.0" +
      std::string(2, '\0');
  // A freshly built PlainControlSet holds only design values, so this checks the stream of an
  // untouched control.
  EXPECT_EQ(streamOf(controls["EditThin"]), expected);
}

// Optional properties are stored only when their state is set, so the checks and item index are
// set first; unset controls show what drops out.
TEST(StateStream, EachKindStoresItsPropertiesInOrder) {
  PlainControlSet controls;
  controls["CBXFontSize"].setChecked(true);
  controls["CBXBorderColor"].setChecked(true);
  controls["RGSizeZoomMode"].setItemIndex(1);
  struct Case {
    const char* control;
    ControlClass cls;
    std::vector<std::string> names;
  };
  // Names are compared in stream order, so a property stored out of place fails as surely as a
  // missing one.
  const Case cases[] = {
      {"EditCs", ControlClass::Edit, {"Left", "Top", "Width", "Height", "TabOrder", "Text"}},
      {"CBXFillFactorWord",
       ControlClass::ComboBox,
       {"Left", "Top", "Width", "Height", "Font.Charset", "Font.Color", "Font.Height", "Font.Name",
        "Font.Style", "ItemHeight", "ParentFont", "TabOrder", "Text", "Items.Strings"}},
      {"ComboBoxV",  // nothing selected: neither ItemIndex nor Text
       ControlClass::ComboBox,
       {"Left", "Top", "Width", "Height", "Style", "ItemHeight", "TabOrder", "Items.Strings"}},
      {"CBXBorderColor",
       ControlClass::CheckBox,
       {"Left", "Top", "Width", "Height", "Caption", "Checked", "State", "TabOrder"}},
      {"CBXBorderThick",  // unchecked: neither Checked nor State
       ControlClass::CheckBox,
       {"Left", "Top", "Width", "Height", "Caption", "TabOrder"}},
      {"CBXFontSize",
       ControlClass::CheckBox,
       {"Left", "Top", "Width", "Height", "Caption", "Checked", "Font.Charset", "Font.Color",
        "Font.Height", "Font.Name", "Font.Style", "ParentFont", "State", "TabOrder"}},
      {"RGSizeZoomMode",
       ControlClass::RadioGroup,
       {"Left", "Top", "Width", "Height", "Caption", "Color", "Font.Charset", "Font.Color",
        "Font.Height", "Font.Name", "Font.Style", "ItemIndex", "Items.Strings", "ParentColor",
        "ParentFont", "TabOrder"}},
  };
  // Streaming with the control's own design and reading with the given class checks both
  // directions at once; the control name tags any failure.
  for (const Case& c : cases) {
    EXPECT_EQ(propertyNames(streamOf(controls[c.control]), c.cls), c.names) << c.control;
  }
}

TEST(StateStream, DesignValuesReadBackAsWritten) {
  PlainControlSet controls;
  controls["CBXFontSize"].setChecked(true);
  // The stream is kept as a string so that identifier names can also be searched for in it below.
  std::string stream = streamOf(controls["CBXFontSize"]);
  Bytes bytes = asBytes(stream);
  FormReader in(bytes);
  // Values come back typed per property: integers, text, booleans and named constants such as
  // kCbChecked.
  std::vector<StoredProperty> read = readStateStream(in, ControlClass::CheckBox);
  std::vector<StoredProperty> expected = {
      {Prop::Left, 6},
      {Prop::Top, 72},
      {Prop::Width, 97},
      {Prop::Height, 17},
      {Prop::Caption, std::string("区别文字大小")},
      {Prop::Checked, true},
      {Prop::FontCharset, kGb2312Charset},
      {Prop::FontColor, kBlue},
      {Prop::FontHeight, -12},
      {Prop::FontName, std::string("宋体")},
      {Prop::FontStyle, kFsBold},
      {Prop::ParentFont, false},
      {Prop::State, kCbChecked},
      {Prop::TabOrder, 2},
  };
  EXPECT_EQ(read, expected);
  // The colour of CBXFontSize is the identifier for blue; the radio group's has no name.
  EXPECT_NE(stream.find(shortString("clBlue")), std::string::npos);
  std::string radio = streamOf(controls["RGSizeZoomMode"]);
  // The radio group's colour has no identifier, so the bytes after its name hold a raw value
  // rather than a short-string name.
  EXPECT_NE(radio.find(shortString("Color") + "\x04\xE6\xE6\xE6" + std::string(1, '\0')),
            std::string::npos);
}

// Only three properties are in this stream, and the expected list has only those three, so reading
// adds no defaults for the rest.
TEST(StateStream, PropertyNamesAndIdentifiersIgnoreLetterCase) {
  std::string stream = std::string("TPF0") + shortString("TCheckBox") + shortString("x") +
                       shortString("CHECKED") + "\x09" + shortString("state") + "\x07" +
                       shortString("CBCHECKED") + shortString("font.color") + "\x07" +
                       shortString("CLBLUE") + std::string(2, '\0');
  Bytes bytes = asBytes(stream);
  FormReader in(bytes);
  std::vector<StoredProperty> expected = {
      {Prop::Checked, true}, {Prop::State, kCbChecked}, {Prop::FontColor, kBlue}};
  EXPECT_EQ(readStateStream(in, ControlClass::CheckBox), expected);
}

TEST(StateStream, WhatAControlCannotTakeIsAnError) {
  // Each stream has a valid header for EditThin; end defaults to the two zero bytes that close
  // properties and children, so each case breaks exactly one thing.
  auto stream = [](std::string properties, std::string end = std::string(2, '\0')) {
    return std::string("TPF0") + shortString("TEdit") + shortString("EditThin") + properties + end;
  };
  struct Case {
    const char* what;
    std::string stream;
  };
  // Every case must throw OptionsFileError, even those where only the tail or signature is wrong.
  const Case cases[] = {
      {"another signature", "TPF1" + stream("").substr(4)},
      {"a property the class lacks", stream(shortString("Checked") + "\x09")},
      {"an item list on an edit field", stream(shortString("Items.Strings") + "\x01\x00")},
      {"a number as text", stream(shortString("Text") + "\x02\x03")},
      {"text as a number", stream(shortString("Left") + "\x06\x01"
                                                        "1")},
      {"an unknown colour name",
       stream(shortString("Font.Color") + "\x07" + shortString("clNone"))},
      {"a character set above 255", stream(shortString("Font.Charset") + "\x03\x00\x01")},
      {"an unknown font style",
       stream(shortString("Font.Style") + "\x0B" + shortString("fsWide") + std::string(1, '\0'))},
      {"a tag the format does not have", stream(shortString("Left") + "\x05")},
      {"a stored child", stream("", std::string("\x00\x01", 2))},
      {"no end of children", stream("", std::string(1, '\0'))},
      {"no end of properties", stream("", "")},
  };
  for (const Case& c : cases) {
    Bytes bytes = asBytes(c.stream);
    FormReader in(bytes);
    // A fresh reader per case keeps one failure from leaving state that affects the next.
    EXPECT_THROW(readStateStream(in, ControlClass::Edit), OptionsFileError) << c.what;
  }
}

}  // namespace
}  // namespace gw::options_file
