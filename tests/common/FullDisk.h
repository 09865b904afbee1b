#pragma once
#include <sys/resource.h>

namespace zv::test {

// A full disk for this process while the object lives: no file may grow beyond bytes (a write past it
// fails with "File too large"). The test itself should only read meanwhile.
class CFullDisk {
  public:
    explicit CFullDisk(rlim_t bytes = 0);
    ~CFullDisk();
    CFullDisk(const CFullDisk&) = delete;
    CFullDisk& operator=(const CFullDisk&) = delete;

  private:
    rlimit m_saved{};
};

}  // namespace zv::test
