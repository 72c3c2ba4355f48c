// The library's entry points (declared with C linkage and default visibility
// by ServerExports.h), and the application object's load and unload.
#include "platform/com/ServerExports.h"
#include "shell/CTunebeaconApp.h"
#include "shell/ClassObject.h"
#include "shell/Registration.h"

namespace {

// Runs the application object's InitInstance when the library is loaded and
// its ExitInstance when it is unloaded.
struct LibraryLifetime {
  LibraryLifetime() { tb::CTunebeaconApp::Instance().InitInstance(); }
  ~LibraryLifetime() { tb::CTunebeaconApp::Instance().ExitInstance(); }
};
const LibraryLifetime kLifetime;

}  // namespace

com::HRESULT DllCanUnloadNow() {
  return tb::CTunebeaconApp::Instance().LockCount() == 0 ? com::S_OK : com::S_FALSE;
}

com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** out) {
  return tb::ClassObject::Get(clsid, iid, out);
}

com::HRESULT DllRegisterServer() { return tb::RegisterServer(tb::CTunebeaconApp::ModulePath()); }

com::HRESULT DllUnregisterServer() { return tb::UnregisterComClass(); }
