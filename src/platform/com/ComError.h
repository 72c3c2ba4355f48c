#pragma once

#include <stdexcept>
#include <string>

#include "platform/com/HResult.h"

// The exception that carries a failed HRESULT through the plug-in's own code.
// COM calls never let it escape: an object's methods turn it back into their
// return code (see DispatchObject), and the plug-in's entry points stop it.
namespace com {

class ComError : public std::runtime_error {
 public:
  // what() names the code and, when given, the detail ("E_POINTER: ...").
  explicit ComError(HRESULT hr, const std::string& detail = {});

  HRESULT Error() const { return hr_; }

 private:
  HRESULT hr_;
};

// Raises ComError(hr) when hr is a failure; returns hr otherwise (S_FALSE
// passes through).
HRESULT ThrowIfFailed(HRESULT hr, const std::string& detail = {});

// The HRESULT that stands for the exception being handled: its own code for
// a ComError, E_OUTOFMEMORY for std::bad_alloc, E_FAIL for anything else.
// Call it only from a catch block.
HRESULT CurrentExceptionHResult();

}  // namespace com
