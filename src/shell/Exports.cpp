// The library's entry points (declared with C linkage and default visibility
// by ServerExports.h), and the application object's start at load.
#include "platform/com/ServerExports.h"
#include "shell/CTunebeaconApp.h"
#include "publishing/Uploads.h"
#include "shell/ClassObject.h"
#include "shell/Registration.h"

namespace {

// Runs the application object's InitInstance when the library is loaded.
struct LibraryLoad {
  LibraryLoad() { tb::CTunebeaconApp::Instance().InitInstance(); }
};
const LibraryLoad kLoad;

}  // namespace

com::HRESULT DllCanUnloadNow() {
  // An upload thread still runs the library's code until it ends.
  const bool inUse = tb::CTunebeaconApp::Instance().LockCount() != 0 || tb::RunningUploads() != 0;
  return inUse ? com::S_FALSE : com::S_OK;
}

com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** out) {
  return tb::ClassObject::Get(clsid, iid, out);
}

com::HRESULT DllRegisterServer() { return tb::RegisterServer(tb::CTunebeaconApp::ModulePath()); }

com::HRESULT DllUnregisterServer() { return tb::UnregisterComClass(); }
