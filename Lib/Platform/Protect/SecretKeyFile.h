#pragma once
// The user's key for protected secrets, kept in a file only the user can read.
#include <QString>

#include <array>
#include <cstddef>

namespace Protect {

inline constexpr std::size_t KeySize = 32;

// Key bytes, wiped when the object goes.
class SecretKey {
 public:
  SecretKey();
  ~SecretKey();
  SecretKey(const SecretKey&) = delete;
  SecretKey& operator=(const SecretKey&) = delete;

  unsigned char* data() { return m_bytes.data(); }
  const unsigned char* data() const { return m_bytes.data(); }

 private:
  std::array<unsigned char, KeySize> m_bytes;
};

// The key file: $ROMO_SECRET_KEY_FILE when set, else .config/romo/secret.key in the user's home folder as the
// password database gives it (Os::pathInHome), so that a run from cron or through su opens what the desktop
// protected. Throws Vb::VbError 75 as Os::pathInHome does when the home folder cannot hold the key.
QString keyFilePath();

// Reads the key file into key. With create, a missing key file is made first (a fresh random key, mode 0600,
// its folder made with mode 0700 when missing). Throws Vb::VbError 75 when the file is missing (without
// create), cannot be made or read, is a symbolic link, no regular file, owned by someone else, open to the
// group or others, or not exactly one key long.
void loadKey(SecretKey& key, bool create);

}  // namespace Protect
