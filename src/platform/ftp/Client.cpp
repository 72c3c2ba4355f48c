/*
 * Holds the process's one client and one observer behind a mutex and runs each put through them.
 * Put and Tell copy the shared pointer under the lock and make the call after releasing it.
 * Replacing either one meanwhile therefore cannot destroy it in use, and an observer may itself
 * call UseClient or OnTransfer without a deadlock.
 */
#include "platform/ftp/Client.h"

#include <mutex>

#include "platform/ftp/CurlClient.h"

namespace ftp {
namespace {

struct Service {
  std::mutex mutex;
  std::shared_ptr<Client> client;
  std::shared_ptr<const std::function<void(const Transfer&)>> observer;
};

// A function-local static is built on first use, thread-safely, so callers do not depend on the
// order of static initialisation.
Service& TheService() {
  static Service service;
  return service;
}

std::shared_ptr<Client> ClientInUse() {
  Service& service = TheService();
  const std::lock_guard lock(service.mutex);
  // The default client is made under the lock, so two simultaneous first puts share one. UseClient
  // with null empties the slot, and the next put fills it again here.
  if (!service.client) service.client = std::make_shared<CurlClient>();
  return service.client;
}

std::string ResultName(const PutResult& result) {
  if (result.Ok()) return "sent";
  return result.error == Error::Cancelled ? "cancelled" : "failed";
}

void Tell(const PutRequest& request, const PutResult& result) {
  std::shared_ptr<const std::function<void(const Transfer&)>> observer;
  {
    Service& service = TheService();
    const std::lock_guard lock(service.mutex);
    observer = service.observer;
  }
  if (observer) (*observer)({request.site.address, request.remoteName, result.bytes, ResultName(result)});
}

}  // namespace

PutResult Failure(Step step, Error error, std::string serverReply) {
  PutResult result;
  result.failedStep = step;
  result.error = error;
  result.serverReply = std::move(serverReply);
  return result;
}

PutResult Put(const PutRequest& request) {
  if (request.cancel != nullptr && request.cancel->load()) {
    const PutResult cancelled = Failure(Step::Write, Error::Cancelled);
    Tell(request, cancelled);
    return cancelled;
  }
  const std::shared_ptr<Client> client = ClientInUse();
  try {
    PutResult result = client->Put(request);
    Tell(request, result);
    return result;
  } catch (...) {
    // The observer is told before the exception goes on, so this put is reported as well.
    Tell(request, Failure(Step::Write, Error::ClientError));
    throw;
  }
}

void UseClient(std::shared_ptr<Client> client) {
  Service& service = TheService();
  const std::lock_guard lock(service.mutex);
  service.client = std::move(client);
}

void OnTransfer(std::function<void(const Transfer&)> observer) {
  Service& service = TheService();
  const std::lock_guard lock(service.mutex);
  // An empty function is stored as a null pointer, so Tell's pointer check is enough before the
  // call.
  service.observer =
      observer ? std::make_shared<const std::function<void(const Transfer&)>>(std::move(observer)) : nullptr;
}

}  // namespace ftp
