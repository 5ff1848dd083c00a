// A reference to a caller's reader (a lambda), called where it is: the sheet's visits run on
// every cell of a table read, and wrapping each reader in a std::function took a heap block
// per read. The reader must outlive the call it is passed to.
#pragma once

namespace gw::sheet {

template <class... Args>
class ReaderRef {
 public:
  template <class Reader>
  ReaderRef(const Reader& reader)
      : reader_(&reader),
        call_([](const void* r, Args... args) { (*static_cast<const Reader*>(r))(args...); }) {}
  void operator()(Args... args) const { call_(reader_, args...); }

 private:
  const void* reader_;
  void (*call_)(const void*, Args...);
};

}  // namespace gw::sheet
