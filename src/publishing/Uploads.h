#pragma once

#include <memory>

#include "publishing/CFtp.h"
#include "publishing/TempFile.h"

// The background uploads: each on a thread of its own that owns its
// temporary file and holds a reference to its site. Uploads to one site run
// in the order they were started; uploads to different sites run at once.
// Started and cancelled on the user-interface thread.
namespace tb {

// Starts the upload of file to site; the thread then owns the file and
// removes it when it ends, however it ends. Throws std::bad_alloc when the
// job cannot be made and std::system_error when the thread cannot start;
// the file is removed then too.
void StartUpload(std::shared_ptr<CFtp> site, TempFile file);

// Cancels every running upload (a transfer in progress ends within some
// hundredths of a second, a waiting one at once, without a warning), waits for their
// threads and removes their files. Uploads started later run normally.
void CancelUploads();

// Uploads whose threads have not ended yet. While there are any, the
// plug-in's code must stay loaded.
int RunningUploads();

}  // namespace tb
