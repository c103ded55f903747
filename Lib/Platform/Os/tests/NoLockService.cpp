// A file system without a lock service (a home folder over NFS whose lock daemon does not run), for the tests of
// the running-copy mark, the held temporary files and the lock of a shared file: loaded into a program through
// LD_PRELOAD, every record lock and every flock the program asks for (NFS takes a flock as a record lock of the
// whole file) fails with ENOLCK, as the kernel fails it there; every other call goes through.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdarg>

namespace {

bool takesALock(int command) {
  return command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK || command == F_OFD_SETLKW;
}

using Fcntl = int (*)(int, int, ...);

int forward(const char* name, int fd, int command, void* argument) {
  if (takesALock(command)) {
    errno = ENOLCK;
    return -1;
  }
  const auto next = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, name));
  return next(fd, command, argument);
}

}  // namespace

// Both names the C library gives the call, under the header's own declaration whichever it redirects to.
extern "C" int noLockFcntl(int fd, int command, ...) __asm__("fcntl");
extern "C" int noLockFcntl64(int fd, int command, ...) __asm__("fcntl64");

extern "C" int noLockFcntl(int fd, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  return forward("fcntl", fd, command, argument);
}

extern "C" int noLockFcntl64(int fd, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  return forward("fcntl64", fd, command, argument);
}

extern "C" int flock(int fd, int operation) noexcept {
  if ((operation & (LOCK_SH | LOCK_EX)) != 0) {
    errno = ENOLCK;
    return -1;
  }
  const auto next = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
  return next(fd, operation);
}
