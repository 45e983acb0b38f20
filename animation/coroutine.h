#pragma once

// The coroutine library under one name, animation::coro. GCC's standard library has
// it as <coroutine>; the libc++ that Debian's emscripten brings (the browser build)
// still has it as <experimental/coroutine>, which its compiler uses the same way.

#if __has_include(<coroutine>)
#include <coroutine>
namespace animation::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace animation::coro
#else
#include <experimental/coroutine>
namespace animation::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace animation::coro
#endif
