// Whether the automation layer recycles: pooled memory for its objects, the member last found
// per name address, and objects handed out again once nobody holds them. A build with
// GRIDWELL_RECYCLING=OFF allocates and frees every object plainly and looks every member up by
// name, so that the address sanitizer sees each object's true lifetime.
#pragma once

#ifndef GW_RECYCLING
#define GW_RECYCLING 1
#endif

namespace gw {

inline constexpr bool kRecycling = GW_RECYCLING != 0;

}  // namespace gw
