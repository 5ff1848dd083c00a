#include "standins/word/word_application.h"

#include <algorithm>

namespace gw::word {

namespace {

// A stretch of the document: the selection, the whole content or Range(Start, End).
class TextRange : public AutoObject<TextRange> {
 public:
  static constexpr std::string_view kClassName = "Range";

  // Selection reads and writes the document's selection; Span keeps its own start_ and end_, which
  // may lie past the text.
  enum class Kind { Selection, Span };

  static std::shared_ptr<TextRange> create(std::shared_ptr<Application> app, Kind kind,
                                           std::size_t start = 0, std::size_t end = 0) {
    return sharePooled(new TextRange(std::move(app), kind, start, end));
  }

  // The table is built once, on the first call, and shared by every TextRange.
  static const MemberTable<TextRange>& members() {
    static const MemberTable<TextRange> table = [] {
      MemberTable<TextRange> t;
      t.prop(
          "Text", [](TextRange& r, const CallArgs&) { return Variant(r.text()); },
          [](TextRange& r, const CallArgs&, const Variant& v) { r.setText(v.toString()); });
      t.prop(
          "Start", [](TextRange& r, const CallArgs&) { return Variant(r.start()); },
          [](TextRange& r, const CallArgs&, const Variant& v) { r.move(v.toInt32(), r.end()); });
      t.prop(
          "End", [](TextRange& r, const CallArgs&) { return Variant(r.end()); },
          [](TextRange& r, const CallArgs&, const Variant& v) { r.move(r.start(), v.toInt32()); });
      t.method("WholeStory", [](TextRange& r, const CallArgs&) {
        // The whole story includes the final paragraph mark.
        r.move(0, static_cast<std::int32_t>(r.doc().text().size()));
        return Variant();
      });
      t.method("Select", [](TextRange& r, const CallArgs&) {
        // Copies the range into the document's selection; the span itself does not change.
        r.doc().select(r.start(), r.end());
        return Variant();
      });
      return t;
    }();
    return table;
  }

 private:
  TextRange(std::shared_ptr<Application> app, Kind kind, std::size_t start, std::size_t end)
      : AutoObject(app->hooks()), app_(std::move(app)), kind_(kind), start_(start), end_(end) {}

  Document& doc() { return app_->document(); }
  // A span past the text reads as clamped: [5, 50) over 20 characters reads as [5, 20).
  std::int32_t start() {
    return static_cast<std::int32_t>(kind_ == Kind::Selection ? doc().selectionStart()
                                                              : std::min(start_, size()));
  }
  std::int32_t end() {
    return static_cast<std::int32_t>(kind_ == Kind::Selection ? doc().selectionEnd()
                                                              : std::min(end_, size()));
  }
  std::size_t size() { return doc().text().size(); }
  std::u16string text() {
    return doc().text().substr(static_cast<std::size_t>(start()),
                               static_cast<std::size_t>(end() - start()));
  }
  void move(std::int32_t s, std::int32_t e) {
    if (kind_ == Kind::Selection) {
      doc().select(s, e);
    } else {
      // Negative positions become 0 and the pair is put in order: move(-3, 7) keeps [0, 7),
      // move(9, 2) keeps [2, 9).
      start_ = static_cast<std::size_t>(std::max(0, std::min(s, e)));
      end_ = static_cast<std::size_t>(std::max(0, std::max(s, e)));
    }
  }
  void setText(const std::u16string& with) {
    if (kind_ == Kind::Selection) {
      doc().replaceSelection(with);
      return;
    }
    // A span is replaced through the selection, and the user's earlier selection positions are
    // restored afterwards; select clamps them if the text grew shorter.
    std::size_t keepStart = doc().selectionStart(), keepEnd = doc().selectionEnd();
    doc().select(start(), end());
    doc().replaceSelection(with);
    // The span then covers exactly the inserted text: replacing [2, 5) with "abcd" leaves [2, 6).
    end_ = start_ + with.size();
    doc().select(static_cast<std::int64_t>(keepStart), static_cast<std::int64_t>(keepEnd));
  }

  std::shared_ptr<Application> app_;
  Kind kind_;
  std::size_t start_, end_;
};

// The open document: its name, its whole content and ranges of it.
class DocumentObject : public AutoObject<DocumentObject> {
 public:
  static constexpr std::string_view kClassName = "Document";

  static std::shared_ptr<DocumentObject> create(std::shared_ptr<Application> app) {
    return sharePooled(new DocumentObject(std::move(app)));
  }

  static const MemberTable<DocumentObject>& members() {
    static const MemberTable<DocumentObject> table = [] {
      MemberTable<DocumentObject> t;
      t.prop("Name",
             [](DocumentObject& d, const CallArgs&) { return Variant(d.app_->document().name); });
      t.prop("Content", [](DocumentObject& d, const CallArgs&) {
        // The span ends at the text's size when Content is read; text added later lies outside it.
        return Variant(ObjectRef(
            TextRange::create(d.app_, TextRange::Kind::Span, 0, d.app_->document().text().size())));
      });
      t.method("Range", [](DocumentObject& d, const CallArgs& args) {
        auto size = static_cast<std::int32_t>(d.app_->document().text().size());
        // Start defaults to 0 and End to the text size; negative values are raised to 0 before the
        // range keeps them.
        auto start = args.optional(0, "Start", std::int32_t{0}).toInt32();
        auto end = args.optional(1, "End", size).toInt32();
        return Variant(ObjectRef(TextRange::create(d.app_, TextRange::Kind::Span,
                                                   static_cast<std::size_t>(std::max(0, start)),
                                                   static_cast<std::size_t>(std::max(0, end)))));
      });
      return t;
    }();
    return table;
  }

 private:
  explicit DocumentObject(std::shared_ptr<Application> app)
      : AutoObject(app->hooks()), app_(std::move(app)) {}
  std::shared_ptr<Application> app_;
};

}  // namespace

void Document::setText(std::u16string_view text) {
  text_.clear();
  // CRLF collapses to a single "\r" and a lone "\n" becomes "\r", so "a\r\nb\nc" becomes "a\rb\rc"
  // before the final mark.
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    text_.push_back(c == u'\n' ? u'\r' : c);
  }
  // The last paragraph always gets its mark, so an empty text becomes "\r".
  if (text_.empty() || text_.back() != u'\r') text_.push_back(u'\r');
  if (observer_) observer_->textChanged();
  // The observer hears of the text change first, then of the selection.
  selectAll();
}

void Document::select(std::int64_t start, std::int64_t end) {
  // Clamping is done in 64 bits, so negative positions go to 0 and positions past the end go to
  // the text size.
  auto clamp = [&](std::int64_t p) {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(p, 0, std::int64_t(text_.size())));
  };
  // Ordered before clamping: select(9, -2) on 5 characters selects [0, 5).
  start_ = clamp(std::min(start, end));
  end_ = clamp(std::max(start, end));
  if (observer_) observer_->selectionChanged();
}

void Document::replaceSelection(std::u16string_view with) {
  // Depends on select keeping start_ <= end_ <= size.
  text_.replace(start_, end_ - start_, with);
  end_ = start_ + with.size();
  if (observer_) {
    observer_->textChanged();
    observer_->selectionChanged();
  }
}

const MemberTable<Application>& Application::members() {
  static const MemberTable<Application> table = [] {
    MemberTable<Application> t;
    t.prop("Application", [](Application& a, const CallArgs&) { return a.self(); });
    t.prop("Name", [](Application&, const CallArgs&) { return Variant("Word processor"); });
    t.prop("Visible", [](Application&, const CallArgs&) { return Variant(true); });
    t.prop("Selection", [](Application& a, const CallArgs&) {
      // Each read of Selection makes a new range that follows the live selection of the same
      // document.
      auto app = std::static_pointer_cast<Application>(a.shared_from_this());
      return Variant(ObjectRef(TextRange::create(app, TextRange::Kind::Selection)));
    });
    t.prop("ActiveDocument", [](Application& a, const CallArgs&) {
      auto app = std::static_pointer_cast<Application>(a.shared_from_this());
      return Variant(ObjectRef(DocumentObject::create(app)));
    });
    return t;
  }();
  return table;
}

std::shared_ptr<Application> Application::create(std::shared_ptr<CallHooks> hooks) {
  return sharePooled(new Application(std::move(hooks)));
}

RunningObjectTable::Cookie Application::registerAs(std::string_view progId) {
  // The table holds a shared pointer to this application under `progId`; the returned cookie names
  // the entry.
  return runningObjects().registerObject(progId, shared_from_this());
}

}  // namespace gw::word
