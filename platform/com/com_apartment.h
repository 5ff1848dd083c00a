// COM on the calling thread: initialised once per thread, in a single-threaded apartment (the
// apartment of a program with windows, which the office applications' clients use too), and
// uninitialised when the thread ends.
#pragma once

namespace gw::com {

// Initialises COM for this thread if it is not yet, with a message filter that tries calls to a
// busy application again for a while (platform/com/com_message_filter.h). Raises AutomationError
// when the thread is already in another apartment kind that this process did not choose, or COM
// cannot start.
void ensureComInitialized();

}  // namespace gw::com
