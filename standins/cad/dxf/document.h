// A DXF drawing at tag level: its sections in file order, each grouped into header variables,
// tables and their records, blocks, entities and objects, with every tag kept as it came.
// Strings are decoded only when asked for; new handles continue the drawing's numbering.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "standins/cad/dxf/sections.h"
#include "standins/cad/dxf/tag.h"
#include "standins/cad/dxf/text_codec.h"
#include "standins/cad/dxf/version.h"

namespace gw::cad::dxf {

class Document {
 public:
  Document() = default;
  Document(std::string prefix, std::vector<Section> sections, std::vector<Tag> beforeEof, Tag eof,
           std::string trailer, LineEnd lineEnd);

  // Bytes before the first tag (a UTF-8 byte-order mark) and after EOF, kept as they came.
  const std::string& prefix() const { return prefix_; }
  const std::string& trailer() const { return trailer_; }
  // Any change to the sections or the tables goes through sections(), section() or tables(),
  // and to the header variables through header(), which forget where the document last found
  // things (see Places).
  std::vector<Section>& sections() {
    places_.forget();
    return sections_;
  }
  const std::vector<Section>& sections() const { return sections_; }
  const std::vector<Tag>& beforeEof() const { return beforeEof_; }
  const Tag& eof() const { return eof_; }
  // How new lines end: as the file's own lines do.
  LineEnd lineEnd() const { return lineEnd_; }

  // The first section of that name; nullptr when the file has none.
  Section* section(std::string_view name);
  const Section* section(std::string_view name) const;
  Header* header();
  const Header* header() const;
  RecordList* classes();
  Tables* tables();
  const Tables* tables() const;
  Blocks* blocks();
  const Blocks* blocks() const;
  Entities* entities();
  const Entities* entities() const;
  RecordList* objects();
  const RecordList* objects() const;

  // A header variable's first value tag with `code`; nullptr when absent.
  const Tag* headerValue(std::string_view name, int code) const;
  // The value of a variable of header_variables.h (trimmed), or its default when the file
  // leaves it out; empty for variables not in that table.
  std::string_view headerText(std::string_view name) const;
  // headerText as an integer; nothing when it is none.
  std::optional<std::int64_t> headerInteger(std::string_view name) const;

  // Settled when first asked for, like the codec that depends on it ($ACADVER is read only).
  // Inline once settled: every new entity and edit asks.
  Version version() const { return version_ ? *version_ : settleVersion(); }

  // How strings are stored, settled when first asked for: by version and $DWGCODEPAGE,
  // except that a pre-R2007 file whose non-ASCII strings are all UTF-8, some of them no text
  // of the declared code page, is taken to hold UTF-8.
  const TextCodec& codec() const { return codec_ ? *codec_ : settleCodec(); }
  std::u16string text(const Tag& tag) const { return codec().decode(tag.value()); }
  std::string encode(std::u16string_view text) const { return codec().encode(text); }
  Tag textTag(int code, std::u16string_view text) const { return Tag(code, encode(text)); }
  void setText(Tag& tag, std::u16string_view text) const { tag.setValue(encode(text)); }

  // Whether records carry handles: always from R13, in R12 when $HANDLING is 1.
  bool usesHandles() const;
  // A handle no record holds: the larger of $HANDSEED and the highest handle + 1, counting on
  // from there. $HANDSEED is kept one past the last handle given.
  std::string newHandle();
  // newHandle as a number.
  std::uint64_t newHandleNumber();
  // Gives out `count` handles at once, as that many newHandle calls would, for records made
  // later; returns the number of the first.
  std::uint64_t reserveHandles(std::uint64_t count);
  // The handle of the BLOCK_RECORD named *Model_Space (any case); empty when there is none.
  // The text lives in the record and holds until the tables change.
  std::string_view modelSpaceRecordHandle() const;

  // Appends at the end of the ENTITIES section (before its ENDSEC), making the section when
  // the file has none. The reference holds until the next append.
  Entity& appendEntity(Entity entity);

 private:
  std::string prefix_;
  std::vector<Section> sections_;
  std::vector<Tag> beforeEof_;
  Tag eof_{0, "EOF"};
  std::string trailer_;
  LineEnd lineEnd_ = LineEnd::Lf;

  Version settleVersion() const;
  const TextCodec& settleCodec() const;

  mutable std::optional<Version> version_;
  mutable std::optional<TextCodec> codec_;
  std::optional<std::uint64_t> nextHandle_;
  // Where the sections every new entity needs are, the model space's handle and the tag of
  // $HANDSEED, as last looked up: each entity added or written asks for them. Forgotten by
  // every access through which the sections, the tables or (for the seed) the header
  // variables can change, and by a copy, whose sections are others.
  class Places {
   public:
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-2);
    Places() = default;
    Places(const Places&) {}
    Places& operator=(const Places&) {
      forget();
      return *this;
    }
    void forget() {
      header = tables = entities = kUnknown;
      modelSpaceHandle.reset();
      handSeed = nullptr;
    }

    std::size_t header = kUnknown;
    std::size_t tables = kUnknown;
    std::size_t entities = kUnknown;
    std::optional<std::string_view> modelSpaceHandle;
    Tag* handSeed = nullptr;
  };
  // The index of the first section of that name, or Places::kAbsent, remembered in `at`.
  std::size_t sectionAt(std::size_t& at, std::string_view name) const;
  mutable Places places_;
};

}  // namespace gw::cad::dxf
