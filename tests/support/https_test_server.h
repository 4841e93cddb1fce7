// A small HTTPS server on the loopback interface for download tests: a self-signed
// certificate made with the `openssl` command, one connection at a time on its own thread,
// and fixed answers by path (status, headers, body, and how slowly the body comes).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "support/media_files.h"

namespace lintas::testing {

// Serves HTTPS from a background thread so a test can choose the status, headers and pace a
// download meets. The test checks ok(), registers answers by path, and hands its client Url() and
// caFile(). For each connection the thread reads one request, looks up its path, writes the reply
// and closes. A mutex guards the answers both threads use, and an atomic flag ends the thread.
struct TestAnswer {
    int status = 200;
    std::string headers;  // extra header lines, each ending in "\r\n"
    std::string body;
    bool sendLength = true;
    int bytesPerPiece = 0;  // with pieceDelayMs: the body trickles out
    int pieceDelayMs = 0;
};

class HttpsTestServer {
public:
    explicit HttpsTestServer(const std::filesystem::path& folder)
        : cert_(folder / "server.pem"), key_(folder / "server.key") {
        signal(SIGPIPE, SIG_IGN);  // a client that gives up must not end the test
        ok_ = RunTool({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                       "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key_.string(),
                       "-out", cert_.string(), "-days", "2", "-subj", "/CN=127.0.0.1",
                       "-addext", "subjectAltName=IP:127.0.0.1"});
        context_ = SSL_CTX_new(TLS_server_method());
        ok_ = ok_ && context_ &&
              SSL_CTX_use_certificate_file(context_, cert_.c_str(), SSL_FILETYPE_PEM) == 1 &&
              SSL_CTX_use_PrivateKey_file(context_, key_.c_str(), SSL_FILETYPE_PEM) == 1;
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // sin_port is still zero here, so bind picks a free port and getsockname reads back which
        // one.
        ok_ = ok_ && listener_ >= 0 &&
              bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              listen(listener_, 8) == 0 &&
              getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        port_ = ntohs(address.sin_port);
        if (ok_) thread_ = std::thread([this] { Serve(); });
    }
    ~HttpsTestServer() {
        stop_ = true;
        // The thread uses the listener and the context, so it has to end before either is
        // released. It was never started if setup failed, hence the joinable check.
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) close(listener_);
        SSL_CTX_free(context_);
    }

    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] std::string caFile() const { return cert_.string(); }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    void Answer(const std::string& path, TestAnswer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            // The 50 ms limit brings the loop back to stop_ even when nobody connects; waiting in
            // accept alone would hold up the destructor's join.
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            SSL* ssl = SSL_new(context_);
            SSL_set_fd(ssl, client);
            if (SSL_accept(ssl) == 1) Reply(ssl);
            SSL_shutdown(ssl);
            SSL_free(ssl);
            close(client);
        }
    }

    void Reply(SSL* ssl) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int got = SSL_read(ssl, buffer, sizeof buffer);
            if (got <= 0) return;
            request.append(buffer, static_cast<size_t>(got));
        }
        // For "GET /a.mp3 HTTP/1.1" the first space is at 3, so start is 4, the next space is at
        // 10 and the path is the 6 characters between. A query string stays part of the path.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        TestAnswer answer;
        {
            // The answer is copied out so that the lock is not held while a slow body is sent.
            std::lock_guard lock(mutex_);
            auto it = answers_.find(path);
            answer = it == answers_.end() ? TestAnswer{404, "", "not here"} : it->second;
        }
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\n" +
                           answer.headers + "Connection: close\r\n";
        if (answer.sendLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        head += "\r\n";
        if (SSL_write(ssl, head.data(), static_cast<int>(head.size())) <= 0) return;
        // A 10-byte body with bytesPerPiece 4 goes out as 4, 4 and 2 bytes; with 0 it is one
        // piece. An empty body makes piece zero, but then the loop never starts.
        const size_t piece = answer.bytesPerPiece > 0 ? size_t(answer.bytesPerPiece) : answer.body.size();
        for (size_t sent = 0; sent < answer.body.size() && !stop_; sent += piece) {
            const size_t n = std::min(piece, answer.body.size() - sent);
            if (SSL_write(ssl, answer.body.data() + sent, static_cast<int>(n)) <= 0) return;
            if (answer.pieceDelayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(answer.pieceDelayMs));
        }
    }

    std::filesystem::path cert_, key_;
    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::map<std::string, TestAnswer> answers_;
    std::thread thread_;
};

}  // namespace lintas::testing
