#pragma once

// A real HTTP server on 127.0.0.1 for tests of web clients. It listens on an ephemeral port from
// construction to destruction, records every request as it arrived, and answers from a script.
//
//   LoopbackServer server;
//   server.Enqueue(ScriptedReply(500));                     // the first request
//   server.Enqueue(ScriptedReply(200, R"({"Success":true})")); // the second
//   ... client.Get(server.Url("/path?x=1")) ...
//   EXPECT_EQ(server.Requests()[0].Target, "/path?x=1");
//
// Replies are used in order; when the script is empty the default reply (200, empty body)
// answers. A reply may be delayed (past a client's time-out, say; the delay ends early when the
// server stops) or dropped (the connection closes after the status line and headers, before
// the promised body).

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zelvor::test {

// One scripted answer: ScriptedReply(500), ScriptedReply(200, "body").DelayedBy(3s),
// ScriptedReply(200, "cut").Dropped(), ScriptedReply(302).WithHeader("Location", "/new").
struct ScriptedReply {
  int Status = 200;
  std::string Body;
  std::string ContentType = "text/plain";
  std::chrono::milliseconds Delay{0};
  bool Drop = false;
  bool Chunk = false;
  httplib::Headers Headers;

  ScriptedReply(int status = 200, std::string body = {}, std::string contentType = "text/plain")
      : Status(status), Body(std::move(body)), ContentType(std::move(contentType)) {}
  ScriptedReply& DelayedBy(std::chrono::milliseconds delay) {
    Delay = delay;
    return *this;
  }
  ScriptedReply& Dropped() {
    Drop = true;
    return *this;
  }
  // The body in chunks, without a length announced up front.
  ScriptedReply& Chunked() {
    Chunk = true;
    return *this;
  }
  ScriptedReply& WithHeader(std::string name, std::string value) {
    Headers.emplace(std::move(name), std::move(value));
    return *this;
  }
};

struct RecordedRequest {
  std::string Method;
  // The request target exactly as sent: path and raw (still escaped) query.
  std::string Target;
  httplib::Headers Headers;
  std::string Body;

  // The first value of a header (names compare without regard to case), empty when absent.
  std::string Header(const std::string& name) const {
    const auto it = Headers.find(name);
    return it == Headers.end() ? std::string() : it->second;
  }
  bool HasHeader(const std::string& name) const { return Headers.count(name) > 0; }
};

class LoopbackServer {
public:
  LoopbackServer() {
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
      Answer(request, response);
    };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
      throw std::runtime_error("loopback server: no port");
    }
    // The socket already listens; waiting for the accept loop only makes a quick stop safe.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) {
      std::this_thread::yield();
    }
  }

  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    server_.stop();
    thread_.join();
    if (refusedSocket_ >= 0) {
      ::close(refusedSocket_);
    }
  }

  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the target.
  std::string Url(const std::string& target = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
  }

  void Enqueue(ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(reply));
  }
  void SetDefaultReply(ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    default_ = std::move(reply);
  }

  std::vector<RecordedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // A port on 127.0.0.1 that refuses connections for the life of this server: it is bound, so
  // nobody else gets it, but never listened on.
  int RefusedPort() {
    std::lock_guard lock(mutex_);
    if (refusedSocket_ < 0) {
      refusedSocket_ = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t length = sizeof(address);
      if (refusedSocket_ < 0 ||
          ::bind(refusedSocket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
          ::getsockname(refusedSocket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("loopback server: no port to refuse");
      }
      refusedPort_ = ntohs(address.sin_port);
    }
    return refusedPort_;
  }
  std::string RefusedUrl(const std::string& target = "") {
    return "http://127.0.0.1:" + std::to_string(RefusedPort()) + target;
  }

private:
  void Answer(const httplib::Request& request, httplib::Response& response) {
    ScriptedReply reply;
    {
      std::unique_lock lock(mutex_);
      requests_.push_back({request.method, request.target, request.headers, request.body});
      if (!script_.empty()) {
        reply = std::move(script_.front());
        script_.pop_front();
      } else {
        reply = default_;
      }
      if (reply.Delay.count() > 0) {
        wake_.wait_for(lock, reply.Delay, [this] { return stopping_; });
      }
    }
    response.status = reply.Status;
    for (const auto& [name, value] : reply.Headers) {
      response.set_header(name.c_str(), value);
    }
    if (reply.Drop) {
      // Promise a body, then fail to deliver it: the connection closes mid-reply.
      const std::size_t length = reply.Body.empty() ? 16 : reply.Body.size();
      response.set_content_provider(
          length, reply.ContentType,
          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    if (reply.Chunk) {
      response.set_chunked_content_provider(
          reply.ContentType, [body = reply.Body](std::size_t offset, httplib::DataSink& sink) {
            constexpr std::size_t piece = 64 * 1024;
            if (offset >= body.size()) {
              sink.done();
              return true;
            }
            return sink.write(body.data() + offset, std::min(piece, body.size() - offset));
          });
      return;
    }
    response.set_content(reply.Body, reply.ContentType.c_str());
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::deque<ScriptedReply> script_;
  ScriptedReply default_;
  std::vector<RecordedRequest> requests_;
  int refusedSocket_ = -1;
  int refusedPort_ = 0;
};

} // namespace zelvor::test
