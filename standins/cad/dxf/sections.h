// The bodies of a DXF file's sections as the reader groups them. Every tag of the file lives
// in exactly one place here, so that writing the structure back gives the file again.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "standins/cad/dxf/record.h"
#include "standins/cad/dxf/tag.h"

namespace gw::cad::dxf {

// A header variable: its "9 $NAME" tag and the value tags after it (one, or 10/20/30).
struct HeaderVariable {
  Tag name;
  std::vector<Tag> values;

  std::string_view varName() const { return name.trimmed(); }
  const Tag* value(int code) const;
  Tag* value(int code);
  bool operator==(const HeaderVariable&) const = default;
};

struct Header {
  std::vector<Tag> lead;  // tags before the first variable (comments)
  std::vector<HeaderVariable> variables;

  // By name, e.g. "$ACADVER"; case does not matter.
  const HeaderVariable* find(std::string_view name) const;
  HeaderVariable* find(std::string_view name);
  // Replaces the values of a variable, or adds it at the end of the section.
  HeaderVariable& set(std::string_view name, std::vector<Tag> values);
  bool operator==(const Header&) const = default;
};

// CLASSES and OBJECTS: a list of records.
struct RecordList {
  std::vector<Tag> lead;
  std::vector<Record> records;
  bool operator==(const RecordList&) const = default;
};

// A symbol table: its "0 TABLE" record, its records (LAYER, STYLE, ...), and "0 ENDTAB".
struct Table {
  Record head;
  std::vector<Record> records;
  Record end;

  std::string_view name() const { return head.name(); }
  // By record name (code 2); case does not matter, as in the CAD program.
  const Record* find(std::string_view recordName) const;
  Record* find(std::string_view recordName);
  bool operator==(const Table&) const = default;
};

struct Tables {
  std::vector<Tag> lead;
  std::vector<Table> tables;

  const Table* find(std::string_view tableName) const;
  Table* find(std::string_view tableName);
  bool operator==(const Tables&) const = default;
};

// A block definition: "0 BLOCK", its entities, "0 ENDBLK".
struct Block {
  Record begin;
  std::vector<Entity> entities;
  Record end;

  std::string_view name() const { return begin.name(); }
  bool operator==(const Block&) const = default;
};

struct Blocks {
  std::vector<Tag> lead;
  std::vector<Block> blocks;

  const Block* find(std::string_view blockName) const;
  Block* find(std::string_view blockName);
  bool operator==(const Blocks&) const = default;
};

struct Entities {
  std::vector<Tag> lead;
  std::vector<Entity> entities;
  bool operator==(const Entities&) const = default;
};

// THUMBNAILIMAGE and sections this reader does not know: the tags as they came.
struct RawBody {
  std::vector<Tag> tags;
  bool operator==(const RawBody&) const = default;
};

struct Section {
  std::vector<Tag> before;  // tags between the previous section and this one (comments)
  Tag begin;                // 0 SECTION
  Tag name;                 // 2 HEADER, 2 ENTITIES, ...
  std::variant<Header, RecordList, Tables, Blocks, Entities, RawBody> body;
  Tag end;  // 0 ENDSEC

  std::string_view sectionName() const { return name.trimmed(); }
  bool operator==(const Section&) const = default;
};

// Case-insensitive comparison of ASCII names (layer, block and record names).
bool sameName(std::string_view a, std::string_view b);

}  // namespace gw::cad::dxf
