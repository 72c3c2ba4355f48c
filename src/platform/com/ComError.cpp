/*
 * Builds the message text of failed HRESULTs and maps exceptions back to codes.
 */
#include "platform/com/ComError.h"

#include <exception>
#include <new>

namespace com {
namespace {

std::string Describe(HRESULT hr, const std::string& detail) {
  std::string text = HResultName(hr);
  if (!detail.empty()) text += ": " + detail;
  return text;
}

}  // namespace

ComError::ComError(HRESULT hr, const std::string& detail) : std::runtime_error(Describe(hr, detail)), hr_(hr) {}

HRESULT ThrowIfFailed(HRESULT hr, const std::string& detail) {
  if (Failed(hr)) throw ComError(hr, detail);
  return hr;
}

HRESULT CurrentExceptionHResult() {
  try {
    // Rethrows the exception being handled so the clauses below can sort it by type; with none in
    // flight this would end in std::terminate.
    throw;
  } catch (const ComError& e) {
    return e.Error();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace com
