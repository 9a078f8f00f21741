#pragma once
// Work that may run off the frame. The browser build has no threads (a page that has them must
// be served cross-origin isolated), so there the work runs at once and its future is ready.

#include <future>
#include <type_traits>
#include <utility>

namespace engine {

template <class Work>
std::future<std::invoke_result_t<Work>> RunOffTheFrame(Work work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::promise<std::invoke_result_t<Work>> promise;
    promise.set_value(work());
    return promise.get_future();
#else
    return std::async(std::launch::async, std::move(work));
#endif
}

}  // namespace engine
