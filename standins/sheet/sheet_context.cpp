/*
 * Packs the application, workbook and sheet into one pooled, shared and immutable record that
 * every copy of the context points at.
 */
#include "standins/sheet/sheet_context.h"

#include "platform/object_pool.h"

namespace gw::sheet {

SheetContext::SheetContext(std::shared_ptr<Application> app, std::shared_ptr<Workbook> book,
                           std::shared_ptr<Worksheet> sheet)
    : parts_(std::allocate_shared<const Parts>(
          PooledAllocator<Parts>(), Parts{std::move(app), std::move(book), std::move(sheet)})) {}

}  // namespace gw::sheet
