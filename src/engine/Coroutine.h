#pragma once
// The coroutine types the routines are built on. C++20 puts them in <coroutine>; the browser
// toolchain's library still has them only as the Coroutines TS, in <experimental/coroutine>.
// The engine names them through here, so the same routines build with either.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
