#pragma once
// Found before GoogleTest's own empty copy of this header, by the GoogleTest
// built here and by every test program.
//
// GoogleTest's Win32 thread-locals (behind SCOPED_TRACE and the reporter a
// failing assertion uses) start a watcher thread that waits on the thread
// that first used one. Under Wine 8 a process that ends while that thread
// waits can die with SIGSEGV after every test passed. Our tests assert on
// one thread only, so GoogleTest is built without its thread support: plain
// values in place of thread-locals, no watcher thread, no race at the end.
#define GTEST_IS_THREADSAFE 0

#ifdef _WIN32
namespace testing {
namespace internal {

// The death tests' handle owner, which GoogleTest declares only together
// with its thread support; the same class, defined in auto_handle.cpp.
class AutoHandle {
public:
    typedef void* Handle;
    AutoHandle();
    explicit AutoHandle(Handle handle);
    ~AutoHandle();
    AutoHandle(const AutoHandle&) = delete;
    AutoHandle& operator=(const AutoHandle&) = delete;

    Handle Get() const;
    void Reset();
    void Reset(Handle handle);

private:
    bool IsCloseable() const;

    Handle handle_;
};

}  // namespace internal
}  // namespace testing
#endif
