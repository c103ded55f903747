// A file system without unnamed files (as NFS), for the tests of the files the lock of a shared file makes: loaded
// into a program through LD_PRELOAD, every open(2) of an unnamed file (O_TMPFILE) fails with EOPNOTSUPP, as the
// kernel fails it there; every other open goes through.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>

namespace {

using Open = int (*)(const char*, int, ...);

int forward(const char* name, const char* path, int flags, mode_t mode) {
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, name));
  return next(path, flags, mode);
}

}  // namespace

// Both names the C library gives the call, under the header's own declaration whichever it redirects to.
extern "C" int noUnnamedOpen(const char* path, int flags, ...) __asm__("open");
extern "C" int noUnnamedOpen64(const char* path, int flags, ...) __asm__("open64");

extern "C" int noUnnamedOpen(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const auto mode = static_cast<mode_t>(va_arg(arguments, unsigned int));
  va_end(arguments);
  return forward("open", path, flags, mode);
}

extern "C" int noUnnamedOpen64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const auto mode = static_cast<mode_t>(va_arg(arguments, unsigned int));
  va_end(arguments);
  return forward("open64", path, flags, mode);
}
