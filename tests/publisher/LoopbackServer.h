#pragma once
// An access server on 127.0.0.1 for the tests: it answers POST /client/access with the
// statuses it is given (then 200), can hold each answer back for a while, and keeps what it
// was sent. It serves at most kMaxRequests and stops when the test ends.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    static constexpr int kMaxRequests = 40;

    struct Received {
        std::string body;
        std::string contentType;
    };

    LoopbackServer() {
        server.Post("/client/access", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            received.push_back({request.body, request.get_header_value("Content-Type")});
            int status = 200;
            if (!statuses.empty()) {
                status = statuses.front();
                statuses.pop_front();
            }
            if (static_cast<int>(received.size()) > kMaxRequests) status = 503;
            // Held back until the hold ends or the server stops.
            wake.wait_for(lock, hold, [this] { return stopping; });
            response.status = status;
            response.set_content("{}", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        server.stop();
        thread.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    void Answer(std::vector<int> next) {
        std::lock_guard lock(mutex);
        statuses.assign(next.begin(), next.end());
    }
    void Hold(std::chrono::milliseconds time) {
        std::lock_guard lock(mutex);
        hold = time;
    }
    std::vector<Received> Requests() {
        std::lock_guard lock(mutex);
        return received;
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return received.size();
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<int> statuses;
    std::vector<Received> received;
    std::chrono::milliseconds hold{0};
    bool stopping = false;
};
