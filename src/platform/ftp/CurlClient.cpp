/*
 * Sends one file over FTP with libcurl, using an easy and a multi handle of its own for each put.
 * Put checks the request, opens the file, builds the URL and gives libcurl a Conversation, which
 * the header, debug and progress callbacks reach through their user pointers. Perform drives the
 * transfer on the calling thread, so the callbacks run there and Conversation needs no lock. On
 * failure the last command sent tells the step, and the curl code together with the last reply
 * tells the error.
 */
#include "platform/ftp/CurlClient.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

namespace ftp {
namespace {

// Milliseconds, used both for connecting and for awaiting the server's data connection in active
// mode; the next two are in seconds, as their options take them.
constexpr long kConnectTimeoutMs = 5000;
constexpr long kReplyTimeoutSeconds = 5;
constexpr long kStalledSeconds = 5;
// The longest a transfer waits on its sockets before it looks at its cancel
// flag again.
constexpr int kCancelPollMs = 20;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool TraceOn() { return std::getenv("TUNEBEACON_DEBUG") != nullptr; }

std::string_view StripLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// A reply line starts with three digits; a space after them ends the reply,
// a hyphen continues it on further lines.
bool IsReplyStart(std::string_view line) {
  return line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
         std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2])) &&
         (line[3] == ' ' || line[3] == '-');
}

// What one transfer has seen of the control connection.
struct Conversation {
  std::string lastCommand;  // the verb of the last command sent
  std::string reply;        // the last complete reply
  std::string pending;      // a multi-line reply still arriving
  bool trace = TraceOn();
  const std::atomic<bool>* cancel = nullptr;

  // Lines gather in pending until one with three digits and a space closes the reply: "220-Hello"
  // then "220 Ready" gives the reply "220-Hello\n220 Ready". Until then reply keeps the previous
  // complete one.
  void Received(std::string_view line) {
    line = StripLineEnd(line);
    if (trace) std::fprintf(stderr, "tunebeacon: ftp < %.*s\n", static_cast<int>(line.size()), line.data());
    if (!pending.empty()) pending += '\n';
    pending += line;
    if (IsReplyStart(line) && line[3] == ' ') {
      reply = std::move(pending);
      pending.clear();
    }
  }

  void Sent(std::string_view command) {
    // The line end must go before the verb is cut: "PWD\r\n" has no space, so the verb would keep
    // the line end and match nothing in StepOfFailure.
    command = StripLineEnd(command);
    const std::string_view verb = command.substr(0, command.find(' '));
    lastCommand = verb;
    if (!trace) return;
    // The password is masked in the trace.
    if (verb == "PASS") {
      std::fprintf(stderr, "tunebeacon: ftp > PASS ****\n");
    } else {
      std::fprintf(stderr, "tunebeacon: ftp > %.*s\n", static_cast<int>(command.size()), command.data());
    }
  }

  // Takes the code from the first three characters, 550 for "550 No such folder"; 0 when no
  // complete reply has come, which ErrorOf treats as no refusal by the server.
  int ReplyCode() const { return reply.size() >= 3 ? std::atoi(reply.substr(0, 3).c_str()) : 0; }

  // The step a failure belongs to, from the last command sent: everything
  // up to the login is the connection, the CWD is the directory, and the
  // rest (type, data connection, STOR) is the write.
  Step StepOfFailure() const {
    static constexpr std::string_view kConnect[] = {"", "AUTH", "PBSZ", "PROT", "USER", "PASS", "ACCT", "PWD"};
    for (const std::string_view verb : kConnect) {
      if (lastCommand == verb) return Step::Connect;
    }
    return lastCommand == "CWD" ? Step::Directory : Step::Write;
  }
};

// The data is not null-terminated, hence the explicit length. Returning anything but the full size
// would make libcurl abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  static_cast<Conversation*>(user)->Received(std::string_view(data, size * count));
  return size * count;
}

// Commands sent show up only in the debug callback, as outgoing headers; the other kinds of debug
// data are ignored.
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  if (type == CURLINFO_HEADER_OUT) static_cast<Conversation*>(user)->Sent(std::string_view(data, size));
  return 0;
}

// A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which ErrorOf
// turns into Cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* conversation = static_cast<const Conversation*>(user);
  return conversation->cancel != nullptr && conversation->cancel->load() ? 1 : 0;
}

// Runs the transfer on a multi handle of its own, so that a cancel is seen
// within kCancelPollMs even while the server is silent: libcurl's own
// progress call, which ends a transfer that is sending, comes only about
// once a second while nothing arrives.
CURLcode Perform(CURL* easy, const std::atomic<bool>* cancel) {
  const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
  // This value stands when the loop ends on the cancel flag, since no finished message is queued
  // then.
  CURLcode code = CURLE_ABORTED_BY_CALLBACK;
  int running = 1;
  while (running > 0 && (cancel == nullptr || !cancel->load())) {
    // The poll is skipped once nothing is running, so a finished transfer returns without another
    // wait.
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK ||
        (running > 0 && curl_multi_poll(multi.get(), nullptr, 0, kCancelPollMs, nullptr) != CURLM_OK)) {
      code = CURLE_OUT_OF_MEMORY;
      break;
    }
  }
  int queued = 0;
  // A transfer that finished just as the flag was set still reports its own result.
  while (const CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
    if (message->msg == CURLMSG_DONE) code = message->data.result;
  }
  // The easy handle has to leave the multi handle before either is cleaned up; the multi goes at
  // the return, the easy later in Put.
  curl_multi_remove_handle(multi.get(), easy);
  return code;
}

// The length 3 is given because a view made from the bare literal would stop at the NUL and miss
// it.
bool HasLineBreakOrNul(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

// The URL of the remote file: host, port and the name percent-encoded.
// Null when libcurl refuses the address.
std::unique_ptr<CURLU, UrlDeleter> MakeUrl(const PutRequest& request) {
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url) return nullptr;
  std::string host = request.site.address;
  // An IPv6 address needs brackets in a URL: "::1" becomes "[::1]". A colon was found, so host is
  // not empty when front() is read.
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
  const std::string port = std::to_string(request.site.port);
  // The name is encoded when it is set below, so "a b.txt" travels in the URL as "/a%20b.txt".
  const std::string path = "/" + request.remoteName;
  if (curl_url_set(url.get(), CURLUPART_SCHEME, "ftp", 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_HOST, host.c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_PORT, port.c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_PATH, path.c_str(), CURLU_URLENCODE) != CURLUE_OK) {
    return nullptr;
  }
  return url;
}

Error ErrorOf(CURLcode code, const Conversation& conversation) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return Error::Timeout;
    case CURLE_COULDNT_RESOLVE_HOST:
      return Error::NameNotResolved;
    case CURLE_COULDNT_CONNECT:
      return Error::CannotConnect;
    case CURLE_LOGIN_DENIED:
      // The refusal belongs to the last command sent: after USER it is the name, otherwise the
      // password.
      return conversation.lastCommand == "USER" ? Error::IncorrectUserName : Error::IncorrectPassword;
    case CURLE_ABORTED_BY_CALLBACK:
      return Error::Cancelled;
    default:
      // Replies from 400 up are the server's refusals, so 550 gives ExtendedError; after a 226, or
      // with no reply, the failure counts as the client's.
      return conversation.ReplyCode() >= 400 ? Error::ExtendedError : Error::ClientError;
  }
}

}  // namespace

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Makes sure the process-wide set-up is done before a put creates its handles.
CurlClient::CurlClient() { GlobalInit(); }

PutResult CurlClient::Put(const PutRequest& request) {
  const Site& site = request.site;
  if (site.port < 1 || site.port > 65535) return Failure(Step::Connect, Error::CannotConnect);
  // A line break would end the CWD command early and start another one.
  if (HasLineBreakOrNul(site.directory)) return Failure(Step::Directory, Error::ExtendedError, "501 Syntax error in parameters or arguments.");

  // The file is opened before any connection, so an unreadable one fails without reaching the
  // server. The size comes from the open stream, so it belongs to the very file that is read, even
  // if the path is replaced meanwhile.
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(request.localFile.c_str(), "rb"));
  struct stat info {};
  if (!file || fstat(fileno(file.get()), &info) != 0) {
    PutResult result = Failure(Step::Write, Error::ClientError);
    result.clientCode = CURLE_READ_ERROR;
    result.clientText = curl_easy_strerror(CURLE_READ_ERROR);
    return result;
  }
  const auto url = MakeUrl(request);
  if (!url) return Failure(Step::Connect, Error::NameNotResolved);
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) {
    PutResult result = Failure(Step::Session, Error::ClientError);
    result.clientCode = CURLE_OUT_OF_MEMORY;
    result.clientText = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
    return result;
  }

  Conversation conversation;
  conversation.cancel = request.cancel;
  std::unique_ptr<curl_slist, SlistDeleter> quote;
  // Quote commands go out after the login and before the transfer, so the directory is entered
  // with a single CWD exactly as written. An empty directory sends none and stays where the login
  // leads.
  if (!site.directory.empty()) quote.reset(curl_slist_append(nullptr, ("CWD " + site.directory).c_str()));
  char errorText[CURL_ERROR_SIZE] = "";

  CURL* h = easy.get();
  curl_easy_setopt(h, CURLOPT_CURLU, url.get());
  curl_easy_setopt(h, CURLOPT_USERNAME, site.user.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, site.password.c_str());
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  // Keeps libcurl from using signals for its timeouts, which would not work with puts on several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  // Binary transfer, so the bytes arrive unchanged.
  curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(h, CURLOPT_READDATA, file.get());
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(info.st_size));
  // No CWD is derived from the URL's path; the quoted one above is the only change of directory,
  // and STOR names the file relative to it.
  curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  curl_easy_setopt(h, CURLOPT_QUOTE, quote.get());
  if (site.passive) {
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
  } else {
    // Active mode: "-" offers the local address of the control connection, and with EPRT off it is
    // announced by PORT.
    curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPRT, 0L);
  }
  if (site.useTls) {
    // TLS is required for both the control and the data connection; a server that refuses it fails
    // the put instead of getting the login in plain text.
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!site.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, site.caFile.c_str());
  }
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplyTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, kConnectTimeoutMs);
  // Less than one byte a second over kStalledSeconds ends the transfer as timed out, which becomes
  // Error::Timeout.
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &conversation);
  // Needed even when nothing is traced: without it OnDebug is not called, and lastCommand, on
  // which StepOfFailure and the login errors depend, stays empty.
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, OnDebug);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, &conversation);
  // The progress callback is called only with this option at 0.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &conversation);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = Perform(h, request.cancel);
  PutResult result;
  curl_off_t sent = 0;
  // The count and the last reply are filled in for failed puts too, so the observer learns how
  // much was sent before the failure.
  curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &sent);
  result.bytes = static_cast<std::uint64_t>(sent);
  result.serverReply = conversation.reply;
  if (code == CURLE_OK) return result;
  result.failedStep = conversation.StepOfFailure();
  result.error = ErrorOf(code, conversation);
  result.clientCode = static_cast<int>(code);
  result.clientText = curl_easy_strerror(code);
  // libcurl may leave the buffer empty; when it holds a detail, that follows the general text
  // after a colon.
  if (errorText[0] != '\0') result.clientText += std::string(": ") + errorText;
  if (conversation.trace) std::fprintf(stderr, "tunebeacon: ftp: %s\n", result.clientText.c_str());
  return result;
}

}  // namespace ftp
