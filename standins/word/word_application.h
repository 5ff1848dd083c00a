// The stand-in word processor: one document of text and the user's selection in it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/automation_object.h"
#include "platform/prog_ids.h"
#include "platform/running_objects.h"

namespace gw::word {

// What a window that shows the document is told after the text or the selection changed.
// An observer only looks: it must not throw, nor change the document while it is told.
class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  virtual void textChanged() = 0;
  virtual void selectionChanged() = 0;
};

// The document's text, paragraphs ended by "\r" as the word processor reports them, and the
// selection as a half-open range of UTF-16 positions.
class Document {
 public:
  // Whom to tell of changes; nullptr for nobody. The observer must outlive its registration.
  void setObserver(DocumentObserver* observer) { observer_ = observer; }

  // Takes a text with paragraphs separated by "\n", "\r\n" or "\r"; every paragraph, the last
  // one included, ends in "\r" afterwards. Selects the whole text.
  void setText(std::u16string_view text);
  const std::u16string& text() const { return text_; }

  // Selects [start, end); positions are clamped to the text and put in order.
  void select(std::int64_t start, std::int64_t end);
  void selectAll() { select(0, static_cast<std::int64_t>(text_.size())); }
  std::size_t selectionStart() const { return start_; }
  std::size_t selectionEnd() const { return end_; }
  std::u16string selectedText() const { return text_.substr(start_, end_ - start_); }
  // Replaces the selected text and selects what was put in.
  void replaceSelection(std::u16string_view with);

  std::string name = "Document1";

 private:
  std::u16string text_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  DocumentObserver* observer_ = nullptr;
};

class Application : public AutoObject<Application> {
 public:
  static constexpr std::string_view kClassName = "Application";
  static const MemberTable<Application>& members();

  static std::shared_ptr<Application> create(
      std::shared_ptr<CallHooks> hooks = std::make_shared<CallHooks>());

  Document& document() { return document_; }
  CallHooks& callHooks() { return *hooks(); }

  // Registers this application in the running-object table under `progId`.
  RunningObjectTable::Cookie registerAs(std::string_view progId = kWordProcessorProgId);

 private:
  explicit Application(std::shared_ptr<CallHooks> hooks) : AutoObject(std::move(hooks)) {}
  Document document_;
};

}  // namespace gw::word
