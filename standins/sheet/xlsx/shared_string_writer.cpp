/*
 * Finds or appends shared-string items while a save writes cell texts. table() locates the
 * workbook's table lazily, opening it only for reading. index() then records every item, by
 * decoded text for plain items or by canonicalKey for rich ones. indexFor reuses a matching item,
 * or else builds the new one in scratch_, switches the table to edited the first time, and appends
 * a copy. finish() updates the counts, but only once the table was created or added to.
 */
#include "standins/sheet/xlsx/shared_string_writer.h"

#include <algorithm>

#include "standins/sheet/xlsx/new_workbook.h"
#include "standins/sheet/xlsx/package_parts.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/workbook_links.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

// An item that is one plain text: a single <t> and nothing else.
bool isPlain(const pugi::xml_node& si) {
  pugi::xml_node t = child(si, "t");
  if (!t) return false;
  for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && c != t) return false;
  return true;
}

}  // namespace

SharedStringWriter::SharedStringWriter(PartEditor& parts, std::string workbookPart)
    : parts_(parts), workbookPart_(std::move(workbookPart)) {}

pugi::xml_node SharedStringWriter::table() {
  if (doc_) return doc_->document_element();
  WorkbookLinks links(parts_, workbookPart_);
  // An existing table is only viewed, so it is written back only after indexFor adds an item to
  // it.
  if (std::optional<std::string> part = links.target(rel::kSharedStrings)) {
    part_ = *part;
    doc_ = &parts_.view(part_, "sst");
  } else {
    part_ = "xl/sharedStrings.xml";
    // A new table takes the first free name: sharedStrings.xml, then sharedStrings2.xml,
    // sharedStrings3.xml, and so on.
    for (int n = 2; parts_.exists(part_); ++n)
      part_ = "xl/sharedStrings" + std::to_string(n) + ".xml";
    doc_ = &parts_.create(part_);
    writeEmptySharedStrings(*doc_);
    links.add(part_, rel::kSharedStrings, content::kSharedStrings);
    touched_ = true;
  }
  return doc_->document_element();
}

void SharedStringWriter::index() {
  if (indexed_) return;
  indexed_ = true;
  for (pugi::xml_node si = child(table(), "si"); si; si = nextSame(si)) {
    const auto i = static_cast<std::uint32_t>(items_.size());
    items_.push_back(si);
    // try_emplace keeps the first of duplicate items, so a lookup returns the lowest index.
    if (isPlain(si))
      plain_.try_emplace(decodeText(textOf(child(si, "t"))), i);
    else
      rich_.try_emplace(canonicalKey(si, false), i);
  }
}

pugi::xml_node SharedStringWriter::item(std::uint32_t index) {
  this->index();
  return index < items_.size() ? items_[index] : pugi::xml_node();
}

std::uint32_t SharedStringWriter::indexFor(std::u16string_view text,
                                           const std::vector<TextRun>& runs, const Font& cellFont,
                                           const RunExtras& extras) {
  index();
  if (runs.empty()) {
    // A plain text is found without building any XML; a rich text needs its candidate written
    // before a key can be taken.
    if (auto it = plain_.find(std::u16string(text)); it != plain_.end()) return it->second;
  }
  // The candidate is built in scratch_ so that its key is taken in the same form as an existing
  // item's.
  pugi::xml_node candidate = scratch_.append_child("si");
  writeStoredText(candidate, text, runs, cellFont, extras);
  std::string key;
  if (!runs.empty()) {
    key = canonicalKey(candidate, false);
    if (auto it = rich_.find(key); it != rich_.end()) {
      scratch_.remove_child(candidate);
      return it->second;
    }
  }
  if (!touched_) {
    // Editing converts the viewed document in place, so doc_ and the nodes in items_ stay valid.
    parts_.edit(part_, "sst");  // the same document, now to be written back
    touched_ = true;
  }
  pugi::xml_node root = table();
  pugi::xml_node added = root.append_copy(candidate);
  const std::string prefix = prefixOf(root);
  if (!prefix.empty()) {
    // Our elements carry the table's prefix, like everything else in it.
    std::vector<pugi::xml_node> pending{added};
    // Renames the copy and every element beneath it, so a table written with a prefix stays
    // consistent.
    while (!pending.empty()) {
      pugi::xml_node n = pending.back();
      pending.pop_back();
      if (n.type() != pugi::node_element) continue;
      n.set_name((prefix + std::string(localName(n))).c_str());
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) pending.push_back(c);
    }
  }
  scratch_.remove_child(candidate);
  const auto index = static_cast<std::uint32_t>(items_.size());
  items_.push_back(added);
  if (runs.empty())
    plain_.emplace(std::u16string(text), index);
  else
    rich_.emplace(std::move(key), index);
  return index;
}

void SharedStringWriter::finish() {
  if (!touched_) return;
  pugi::xml_node root = table();
  setAttribute(root, "uniqueCount", std::to_string(items_.size()));
  if (pugi::xml_attribute count = root.attribute("count")) {
    // The reference total is adjusted by the net change and kept at zero or above; it is only
    // updated when the table already carries a count.
    long long total = count.as_llong() + referenceChange_;
    count.set_value(std::to_string(std::max<long long>(total, 0)).c_str());
  }
}

}  // namespace gw::sheet::xlsx
