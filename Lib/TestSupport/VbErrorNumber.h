#pragma once
// The VB error number a call raises, 0 when it raises none.
#include "Platform/Vb/VbError.h"

#include <utility>

template <typename F>
int errorNumberOf(F&& call) {
  try {
    std::forward<F>(call)();
  } catch (const Vb::VbError& e) {
    return e.number();
  }
  return 0;
}
