// What a window that shows the drawing is told, after the fact: each entity added or changed,
// changes of the selection sets, and the program's redraw (Application.Update). Unlike the
// DrawingListener, which keeps a file in step and may refuse a change, an observer only looks;
// it must not throw.
#pragma once

#include "standins/cad/spatial_index.h"

namespace gw::cad {

class DrawingObserver {
 public:
  virtual ~DrawingObserver() = default;
  virtual void entityChanged(EntityId id) = 0;
  virtual void selectionsChanged() = 0;
  virtual void redrawRequested() = 0;
};

}  // namespace gw::cad
