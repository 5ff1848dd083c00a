/*
 * Finds sections by name, reads header variables, settles the version and the codec once, gives
 * out handles, and appends entities. Places remembers the indexes of HEADER, TABLES and ENTITIES,
 * the model space handle and the $HANDSEED tag. The non-const sections(), section() and tables()
 * forget all of these, while header() forgets only the seed tag. Handles are counted once over
 * every record and packed entity, then continued in nextHandle_, with $HANDSEED written back after
 * each reservation. The codec check walks every string tag, packed ones too, to tell whether a
 * file that declares a code page actually holds UTF-8.
 */
#include "standins/cad/dxf/document.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "standins/cad/dxf/code_pages.h"
#include "standins/cad/dxf/group_code.h"
#include "standins/cad/dxf/handle.h"
#include "standins/cad/dxf/header_variables.h"
#include "standins/cad/dxf/packed_entity.h"

namespace gw::cad::dxf {

namespace {

// Null comes back both for a missing section and for a section whose body holds another
// alternative.
template <typename Body>
Body* bodyOf(Section* s) {
  return s ? std::get_if<Body>(&s->body) : nullptr;
}

template <typename Body>
const Body* bodyOf(const Section* s) {
  return s ? std::get_if<Body>(&s->body) : nullptr;
}

// A body found by a const look-up in `sections`, which the caller may change.
template <typename Body>
Body* bodyOf(const Section* s, std::vector<Section>& sections) {
  // The const pointer is turned back into an index into sections, giving a mutable body without
  // calling the non-const section(), which would forget Places.
  return s ? std::get_if<Body>(&sections[static_cast<std::size_t>(s - sections.data())].body)
           : nullptr;
}

// The order is the main record, then its VERTEX or ATTRIB children, then SEQEND when there is one.
void visitEntity(const Entity& e, auto& fn) {
  fn(e.main);
  for (const Record& r : e.children) fn(r);
  if (e.seqend) fn(*e.seqend);
}

// Calls fn(record) for every record of every section.
void visitRecords(const std::vector<Section>& sections, auto&& fn) {
  for (const Section& s : sections) {
    // Only RecordList, Tables, Blocks and Entities bodies are walked; any other body, such as
    // Header, is passed over.
    if (const auto* list = std::get_if<RecordList>(&s.body)) {
      for (const Record& r : list->records) fn(r);
    } else if (const auto* tables = std::get_if<Tables>(&s.body)) {
      for (const Table& t : tables->tables) {
        fn(t.head);
        for (const Record& r : t.records) fn(r);
        fn(t.end);
      }
    } else if (const auto* blocks = std::get_if<Blocks>(&s.body)) {
      for (const Block& b : blocks->blocks) {
        fn(b.begin);
        for (const Entity& e : b.entities) visitEntity(e, fn);
        fn(b.end);
      }
    } else if (const auto* entities = std::get_if<Entities>(&s.body)) {
      for (const Entity& e : entities->entities) visitEntity(e, fn);
    }
  }
}

// Calls fn(bytes) for every entity kept packed (whose records visitRecords does not see).
void visitPackedEntities(const std::vector<Section>& sections, auto&& fn) {
  // Entities held as records have an empty `packed` and are skipped here; visitRecords sees them
  // instead.
  for (const Section& s : sections) {
    if (const auto* blocks = std::get_if<Blocks>(&s.body)) {
      for (const Block& b : blocks->blocks) {
        for (const Entity& e : b.entities) {
          if (!e.packed.empty()) fn(e.packed);
        }
      }
    } else if (const auto* entities = std::get_if<Entities>(&s.body)) {
      for (const Entity& e : entities->entities) {
        if (!e.packed.empty()) fn(e.packed);
      }
    }
  }
}

// Calls fn(handle) for the handle of each record of a packed entity, as Record::handle
// finds it (entities are never DIMSTYLE records, so it is always code 5).
void visitPackedHandles(const PackedBytes& bytes, auto&& fn) {
  // Each code 0 tag starts a record, and OwnTags decides which tags belong to the record itself.
  // The first own code 5 is reported, and then nothing more is reported until the next code 0.
  PackedTags tags(bytes);
  int code = 0;
  std::string_view value;
  OwnTags own;
  bool seeking = false;
  while (tags.next(code, value)) {
    if (code == 0) {
      own = OwnTags();
      seeking = true;
      continue;
    }
    if (!seeking) continue;
    const OwnTags::Kind kind = own.next(code, value);
    if (kind == OwnTags::Kind::End) {
      seeking = false;
    } else if (kind == OwnTags::Kind::Own && code == 5) {
      fn(trimBlanks(value));
      seeking = false;
    }
  }
}

// Pure ASCII strings read the same under every codec, so they cannot tell the codecs apart.
bool hasHighByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Whether a file declaring `codePage` holds UTF-8 (see Document::codec).
bool holdsUtf8(const std::vector<Section>& sections, int codePage) {
  // someForeign becomes true at a value that is valid UTF-8 but not strict text of the code page.
  // allUtf8 becomes false at the first invalid value, which also stops any further checks.
  bool someForeign = false;
  bool allUtf8 = true;
  auto checkValue = [&](int code, std::string_view value) {
    if (!allUtf8 || kindOf(code) != ValueKind::String || !hasHighByte(value)) return;
    if (!isValidUtf8(value))
      allUtf8 = false;
    else if (!someForeign && !decodeStrict(codePage, value))
      someForeign = true;
  };
  auto check = [&](const Tag& t) { checkValue(t.code(), t.value()); };
  // Header variables are checked here because visitRecords passes over the Header body.
  for (const Section& s : sections) {
    if (const auto* header = std::get_if<Header>(&s.body)) {
      for (const HeaderVariable& v : header->variables) {
        for (const Tag& t : v.values) check(t);
      }
    }
  }
  visitRecords(sections, [&](const Record& r) {
    for (const Tag& t : r.tags) check(t);
  });
  visitPackedEntities(sections, [&](const PackedBytes& bytes) {
    // Tags are read from the bytes as views, and reading stops once a value has shown the file is
    // not UTF-8.
    PackedTags tags(bytes);
    int code = 0;
    std::string_view value;
    while (allUtf8 && tags.next(code, value)) checkValue(code, value);
  });
  return someForeign && allUtf8;
}

}  // namespace

Document::Document(std::string prefix, std::vector<Section> sections, std::vector<Tag> beforeEof,
                   Tag eof, std::string trailer, LineEnd lineEnd)
    : prefix_(std::move(prefix)),
      sections_(std::move(sections)),
      beforeEof_(std::move(beforeEof)),
      eof_(std::move(eof)),
      trailer_(std::move(trailer)),
      lineEnd_(lineEnd) {}

// The caller may move or rename sections through the result, so everything remembered is forgotten
// first. The const overload keeps Places.
Section* Document::section(std::string_view name) {
  places_.forget();
  for (Section& s : sections_) {
    if (sameName(s.sectionName(), name)) return &s;
  }
  return nullptr;
}

const Section* Document::section(std::string_view name) const {
  for (const Section& s : sections_) {
    if (sameName(s.sectionName(), name)) return &s;
  }
  return nullptr;
}

// kUnknown triggers one scan, and its answer, an index or kAbsent, is stored in the Places field
// `at` refers to. If HEADER is at index 0, for example, places_.header becomes 0 and later calls
// skip the scan.
std::size_t Document::sectionAt(std::size_t& at, std::string_view name) const {
  if (at == Places::kUnknown) {
    const Section* s = section(name);
    at = s ? static_cast<std::size_t>(s - sections_.data()) : Places::kAbsent;
  }
  return at;
}

// The bodies every new entity needs are found where they were last found: only sections(),
// section() and tables() can move or rename sections, and they forget the places.
Header* Document::header() {
  // The variables may change through it.
  places_.handSeed = nullptr;
  // Changing variables cannot move sections, so the remembered index is still used.
  const std::size_t at = sectionAt(places_.header, "HEADER");
  return at == Places::kAbsent ? nullptr : bodyOf<Header>(&sections_[at]);
}
const Header* Document::header() const {
  const std::size_t at = sectionAt(places_.header, "HEADER");
  return at == Places::kAbsent ? nullptr : bodyOf<Header>(&sections_[at]);
}
// The const look-up keeps Places, since changing the classes cannot move other sections.
RecordList* Document::classes() {
  return bodyOf<RecordList>(std::as_const(*this).section("CLASSES"), sections_);
}
// The tables may change, so the remembered model space handle must go; the non-const section()
// forgets it.
Tables* Document::tables() {
  return bodyOf<Tables>(section("TABLES"));
}
const Tables* Document::tables() const {
  const std::size_t at = sectionAt(places_.tables, "TABLES");
  return at == Places::kAbsent ? nullptr : bodyOf<Tables>(&sections_[at]);
}
Blocks* Document::blocks() {
  return bodyOf<Blocks>(std::as_const(*this).section("BLOCKS"), sections_);
}
const Blocks* Document::blocks() const {
  // This look-up is not remembered; each call scans the sections.
  return bodyOf<Blocks>(section("BLOCKS"));
}
Entities* Document::entities() {
  const std::size_t at = sectionAt(places_.entities, "ENTITIES");
  return at == Places::kAbsent ? nullptr : bodyOf<Entities>(&sections_[at]);
}
const Entities* Document::entities() const {
  const std::size_t at = sectionAt(places_.entities, "ENTITIES");
  return at == Places::kAbsent ? nullptr : bodyOf<Entities>(&sections_[at]);
}
RecordList* Document::objects() {
  return bodyOf<RecordList>(std::as_const(*this).section("OBJECTS"), sections_);
}
const RecordList* Document::objects() const {
  return bodyOf<RecordList>(section("OBJECTS"));
}

// Null comes back when there is no HEADER, no such variable, or no tag with that code.
const Tag* Document::headerValue(std::string_view name, int code) const {
  const Header* h = header();
  const HeaderVariable* v = h ? h->find(name) : nullptr;
  return v ? v->value(code) : nullptr;
}

// A name unknown to header_variables.h gives empty text. A known name that the file leaves out
// gives the table's default.
std::string_view Document::headerText(std::string_view name) const {
  const HeaderVariableInfo* info = headerVariableInfo(name);
  if (info == nullptr) return {};
  const Tag* t = headerValue(name, info->code);
  return t ? t->trimmed() : info->defaultValue;
}

std::optional<std::int64_t> Document::headerInteger(std::string_view name) const {
  return parseInteger(headerText(name));
}

// The version is settled once, so later edits to $ACADVER do not change what version() returns.
Version Document::settleVersion() const {
  version_ = versionFromAcadVer(headerText("$ACADVER"));
  return *version_;
}

// The declared codec is replaced only by UTF-8, and only when it is not UTF-8 already. The result
// is cached like the version.
const TextCodec& Document::settleCodec() const {
  TextCodec declared = TextCodec::forDrawing(version(), headerText("$DWGCODEPAGE"));
  if (!declared.isUtf8() && holdsUtf8(sections_, declared.codePageNumber())) {
    declared = TextCodec::utf8();
  }
  codec_ = declared;
  return *codec_;
}

// A $HANDLING value that is no integer counts as 0.
bool Document::usesHandles() const {
  if (handlesRequired(version())) return true;
  return headerInteger("$HANDLING").value_or(0) != 0;
}

// On the first call, counting starts at the larger of 1 and $HANDSEED, and each handle found
// raises it to that handle + 1. A handle at the largest uint64 value is skipped, so + 1 cannot
// wrap. With a seed of 32 and a highest handle of 42, for example, the next handle is 43.
std::uint64_t Document::reserveHandles(std::uint64_t count) {
  if (!nextHandle_) {
    std::uint64_t next =
        std::max<std::uint64_t>(1, parseHandle(headerText("$HANDSEED")).value_or(0));
    auto note = [&](std::string_view handle) {
      if (std::optional<std::uint64_t> h = parseHandle(handle)) {
        if (*h != std::numeric_limits<std::uint64_t>::max()) next = std::max(next, *h + 1);
      }
    };
    visitRecords(sections_, [&](const Record& r) { note(r.handle()); });
    visitPackedEntities(sections_,
                        [&](const PackedBytes& bytes) { visitPackedHandles(bytes, note); });
    nextHandle_ = next;
  }
  // The check runs before adding, so nextHandle_ never wraps. Reserving 3 from 43 returns 43 and
  // leaves 46.
  if (count > std::numeric_limits<std::uint64_t>::max() - *nextHandle_) {
    throw std::overflow_error("the drawing has no handles left");
  }
  const std::uint64_t first = *nextHandle_;
  *nextHandle_ += count;
  // A zero count returns the next number without writing $HANDSEED.
  if (count == 0) return first;
  char digits[kHandleTextRoom];
  const std::string_view seed(digits, writeHandle(digits, *nextHandle_));
  // The seed's tag as last found: each new entity moves it on.
  if (Tag* t = places_.handSeed) {
    t->setValue(seed);
    return first;
  }
  // Without a HEADER section, only nextHandle_ moves on. When $HANDSEED or its code 5 tag is
  // missing, set() adds it; that tag is not remembered, so the next call finds it.
  const std::size_t at = sectionAt(places_.header, "HEADER");
  Header* h = at == Places::kAbsent ? nullptr : bodyOf<Header>(&sections_[at]);
  if (h == nullptr) return first;
  HeaderVariable* v = h->find("$HANDSEED");
  if (Tag* t = v ? v->value(5) : nullptr) {
    t->setValue(seed);
    // Later calls then skip the search, until header() or a forget() clears the pointer.
    places_.handSeed = t;
  } else {
    h->set("$HANDSEED", {Tag(5, seed)});
  }
  return first;
}

std::string Document::newHandle() {
  return formatHandle(newHandleNumber());
}

std::uint64_t Document::newHandleNumber() {
  return reserveHandles(1);
}

// An empty handle is remembered too, whether the tables, the BLOCK_RECORD table or the record is
// missing. The view points into the record, and the non-const tables() forgets it.
std::string_view Document::modelSpaceRecordHandle() const {
  if (!places_.modelSpaceHandle) {
    const Tables* t = tables();
    const Table* records = t ? t->find("BLOCK_RECORD") : nullptr;
    const Record* modelSpace = records ? records->find("*Model_Space") : nullptr;
    places_.modelSpaceHandle = modelSpace ? modelSpace->handle() : std::string_view();
  }
  return *places_.modelSpaceHandle;
}

// A new ENTITIES section goes after the last HEADER, CLASSES, TABLES or BLOCKS section, or first
// when there is none of these. With HEADER, TABLES, OBJECTS, for example, it becomes index 2,
// before OBJECTS.
Entity& Document::appendEntity(Entity entity) {
  Entities* body = entities();
  if (body == nullptr) {
    // Sections run HEADER, CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS, ...
    auto at = sections_.begin();
    for (auto it = sections_.begin(); it != sections_.end(); ++it) {
      std::string_view n = it->sectionName();
      if (sameName(n, "HEADER") || sameName(n, "CLASSES") || sameName(n, "TABLES") ||
          sameName(n, "BLOCKS")) {
        at = it + 1;
      }
    }
    Section s{{}, Tag(0, "SECTION"), Tag(2, "ENTITIES"), Entities{}, Tag(0, "ENDSEC")};
    body = &std::get<Entities>(sections_.insert(at, std::move(s))->body);
    // Inserting shifts the later sections, so the remembered indexes would be wrong.
    places_.forget();
  }
  // push_back may reallocate, which makes references from earlier appends invalid.
  body->entities.push_back(std::move(entity));
  return body->entities.back();
}

}  // namespace gw::cad::dxf
