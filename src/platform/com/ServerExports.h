#pragma once

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

// The four exports of an in-process server, declared for the library that
// defines them (InprocServer finds them by these names). They have C linkage
// and default visibility, so they stay exported when the rest of the
// library is built hidden.
#define TB_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

TB_SERVER_EXPORT com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** out);
TB_SERVER_EXPORT com::HRESULT DllCanUnloadNow();
TB_SERVER_EXPORT com::HRESULT DllRegisterServer();
TB_SERVER_EXPORT com::HRESULT DllUnregisterServer();
